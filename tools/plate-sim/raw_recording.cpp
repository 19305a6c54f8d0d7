/*
 * Writes a recorded data file instead of streaming. It builds one PlateSubject per plate and
 * produces frames at steps of 1/rate seconds for recordSeconds. Each frame is converted to the
 * receiving program's cell layout and appended, plate after plate, for each time step. The first
 * error stops further appends, but the writer is still closed. The result is empty on success and
 * holds the error message otherwise.
 */
#include "raw_recording.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "PladexGrid.h"
#include "RecordingWriter.h"
#include "plate_subject.h"

namespace platesim {

// Entry side*i + j of the received frame is caller cell (i, j); its row, column and value come
// from the plate's own index for that cell, as plateIndex / side, plateIndex % side and
// source[plateIndex].
ForcePlateFrame_TypeDef toReceivedFrame(const plate::SourceFrame& source) {
    constexpr int side = plate::kGridSide;
    ForcePlateFrame_TypeDef frame{};
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            PressureCell& cell = frame.cells[side * i + j];
            const int plateIndex = pladex::plateIndexOfCallerCell(i, j);
            cell.row = plateIndex / side;
            cell.column = plateIndex % side;
            cell.value = source[plateIndex];
        }
    }
    return frame;
}

std::string writeRawRecording(const SimOptions& options) {
    constexpr double kClosedEyesSway = 2.5;
    RecordingHeader header;
    header.measureMode = options.eyesClosed ? recording::kEyesClosed : recording::kEyesOpen;
    // The file interleaves every plate's frames, so its rate is their sum.
    header.frameRate = static_cast<std::uint16_t>(std::min(options.rate * options.plates, 65535));
    RecordingWriter writer;
    RecordingError error = writer.open(QString::fromStdString(options.writeRawPath), header);
    const double sway = options.eyesClosed ? kClosedEyesSway : 1.0;
    std::vector<PlateSubject> subjects;
    for (int plate = 0; plate < options.plates; ++plate)
        subjects.emplace_back(options, plate, sway);
    // The frame count is rounded: 10 s at 100 Hz gives 1000 time steps, so 1000 * plates frames
    // are appended.
    const auto frames = static_cast<long long>(std::llround(options.recordSeconds * options.rate));
    for (long long k = 0; error.ok() && k < frames; ++k) {
        const double t = static_cast<double>(k) / options.rate;
        for (PlateSubject& subject : subjects) {
            if (error.ok()) error = writer.appendFrame(toReceivedFrame(subject.frameAt(t)));
        }
    }
    const RecordingError closed = writer.close();
    // A close error is reported only when nothing failed earlier, so the first error is the one
    // returned.
    if (error.ok()) error = closed;
    return error.ok() ? std::string() : error.message.toStdString();
}

}  // namespace platesim
