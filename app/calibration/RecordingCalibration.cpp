/*
 * Chooses the calibration for a recording. It takes the side file's calibration if it passes
 * calibrationFromJson, and otherwise the plate file named by the side file's serial. It collects
 * why each choice fell through into one message.
 */
#include "RecordingCalibration.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "CalibrationFile.h"
#include "CalibrationRecord.h"
#include "RecordingFormat.h"

namespace {

// Side files hold a few tens of kilobytes; more is not read.
constexpr qint64 kLargestSideFile = 1024 * 1024;

QJsonObject sideFileOf(const QString& recordingPath) {
    QFile side(recordingSidePath(recordingPath));
    // A missing, oversized or non-object side file gives an empty object. Its serial is then
    // empty, and loadPlateCalibration returns the default.
    if (!side.open(QIODevice::ReadOnly) || side.size() > kLargestSideFile) return {};
    return QJsonDocument::fromJson(side.readAll()).object();
}

}  // namespace

RecordingCalibration calibrationForRecording(const QString& recordingPath,
                                             const QString& calibrationFolder) {
    RecordingCalibration result;
    const QJsonObject side = sideFileOf(recordingPath);
    QStringList notes;
    if (side.contains("calibration")) {
        const QString problem =
            calibrationFromJson(side["calibration"].toObject(), result.calibration);
        if (problem.isEmpty()) {
            result.fromRecording = true;
            return result;
        }
        notes << QString("%1: the recording's calibration is not used: %2")
                     .arg(recordingSidePath(recordingPath), problem);
    }
    result.calibration = loadPlateCalibration(calibrationFolder, side["serial"].toString());
    if (!result.calibration.problem.isEmpty()) notes << result.calibration.problem;
    if (!notes.isEmpty()) {
        const QString used = result.calibration.calibrated()
                                 ? "the plate's current calibration is used"
                                 : "the default calibration is used (未标定)";
        // E.g. a digest mismatch with no plate file gives "<side path>: the recording's
        // calibration is not used: its SHA-256 does not match its contents; the default
        // calibration is used (未标定)".
        result.message = notes.join("; ") + "; " + used;
    }
    return result;
}
