/*
 * Writes recordings as CSV: helpers build the header and one line per frame, either the stored
 * values or kPa through a ForceConverter, and exportRecordingToCsv streams frames from a
 * RecordingFile into a QSaveFile one line at a time. Numbers are written digit by digit into a
 * small stack buffer. Any failure returns before commit with the frame count set to zero.
 */
#include "CsvExport.h"

#include <QFileInfo>
#include <QSaveFile>

#include "AtomicWrite.h"
#include "FileIdentity.h"
#include "RecordingReader.h"

namespace {

// Decimal digits of value, written before end; returns the first digit's position.
char* formatUnsigned(unsigned value, char* end) {
    // A do-while, so zero still writes one digit "0"; digits are written from the end backwards,
    // 305 as '5', '0', '3'.
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

void appendNumber(QByteArray& out, unsigned value) {
    // Twelve places hold any 32-bit unsigned value, which has at most 10 digits.
    char digits[12];
    char* const end = digits + sizeof digits;
    const char* first = formatUnsigned(value, end);
    out.append(first, static_cast<int>(end - first));
}

}  // namespace

QByteArray csvHeaderLine() {
    QByteArray line("Frame");
    // Rows outer and columns inner, the same row-major order appendCsvFrameLine writes the values
    // in.
    for (int i = 1; i <= PressureMatrix::kRows; ++i) {
        for (int j = 1; j <= PressureMatrix::kColumns; ++j) {
            line += ",R";
            appendNumber(line, static_cast<unsigned>(i));
            line += "_C";
            appendNumber(line, static_cast<unsigned>(j));
        }
    }
    line += '\n';
    return line;
}

void appendCsvFrameLine(QByteArray& out, int frameNumber, const PressureMatrix& matrix) {
    appendNumber(out, static_cast<unsigned>(frameNumber));
    for (const std::uint16_t value : matrix.values) {
        out += ',';
        appendNumber(out, value);
    }
    out += '\n';
}

void appendCsvKpaLine(QByteArray& out, int frameNumber, const PressureMatrix& matrix,
                      const ForceConverter& converter) {
    appendNumber(out, static_cast<unsigned>(frameNumber));
    for (int cell = 0; cell < PressureMatrix::kCells; ++cell) {
        const double kpa =
            units::kpaOfCellNewtons(converter.cellNewtons(cell, matrix.values[cell]));
        out += ',';
        // Zero or negative pressures are written as "0", not "0.00".
        out += kpa > 0 ? QByteArray::number(kpa, 'f', 2) : QByteArray("0");
    }
    out += '\n';
}

QString defaultCsvPath(const QString& rawPath) {
    const QFileInfo info(rawPath);
    // completeBaseName drops only the last suffix: "a.b.raw" gives "a.b.csv".
    return info.path() + "/" + info.completeBaseName() + ".csv";
}

CsvExportResult exportRecordingToCsv(const QString& rawPath, const QString& csvPath,
                                     const std::optional<PlateCalibration>& kpaCalibration) {
    CsvExportResult result;
    // Returns a copy of result with the frame count reset, so a failed export never reports
    // frames.
    const auto fail = [&result](CsvExportResult::Status status, const QString& detail) {
        result.status = status;
        result.detail = detail;
        result.frames = 0;
        return result;
    };
    // Checked before the output is opened, so the recording is never truncated by its own export.
    if (isSameFile(rawPath, csvPath))
        return fail(CsvExportResult::Status::SameFile,
                    csvPath + " is the recording itself; choose another output");
    RecordingFile input;
    const RecordingError opened = input.open(rawPath);
    if (!opened.ok()) return fail(CsvExportResult::Status::InputOpenFailed, opened.message);

    QSaveFile out(csvPath);
    // An empty text means the save file opened.
    const QString problem = openPrivateSaveFile(out, QIODevice::Text);
    if (!problem.isEmpty()) return fail(CsvExportResult::Status::OutputOpenFailed, problem);
    QByteArray text = csvHeaderLine();
    // written is false after any short write, which ends the loop and skips the commit.
    bool written = out.write(text) == text.size();
    PressureMatrix frame;
    // Converted once from the calibration, not per frame.
    const std::optional<ForceConverter> kpa =
        kpaCalibration ? std::optional<ForceConverter>(*kpaCalibration) : std::nullopt;
    while (written && input.framesRead() < input.frameCount()) {
        const RecordingError read = input.readFrame(frame);
        // Returning without commit leaves csvPath untouched; the temporary file is discarded with
        // the QSaveFile.
        if (!read.ok()) return fail(CsvExportResult::Status::InputOpenFailed, read.message);
        text.clear();
        if (kpa)
            appendCsvKpaLine(text, static_cast<int>(input.framesRead()), frame, *kpa);
        else
            appendCsvFrameLine(text, static_cast<int>(input.framesRead()), frame);
        written = out.write(text) == text.size();
        if (written) ++result.frames;
    }
    // Commit runs only when every line was written whole.
    if (!written || !out.commit())
        return fail(
            CsvExportResult::Status::WriteFailed,
            QString("cannot write the CSV, the disk may be full (%1)").arg(out.errorString()));
    return result;
}
