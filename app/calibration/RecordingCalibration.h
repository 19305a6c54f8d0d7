// The calibration an analysis of a recording uses: the one its side file (FILE.raw.json)
// carries from the time it was made; for a recording without one, the current file of the
// plate its side file names; else the default.
#pragma once

#include <QString>

#include "PlateCalibration.h"

struct RecordingCalibration {
    PlateCalibration calibration;
    bool fromRecording = false;  // taken from the side file
    // What the user should know: a damaged calibration in the side file or a malformed plate
    // file, and that the default is used instead. Empty when all is well.
    QString message;
};

RecordingCalibration calibrationForRecording(const QString& recordingPath,
                                             const QString& calibrationFolder);
