/*
 * Gathers the figures in units for one recording and the text lines that go with them. unitFigures
 * turns a weight that is not positive into 0. It passes that same value to both the static figures
 * and the body-weight check, so both agree on whether a weight is known.
 */
#include "UnitFigures.h"

#include "CalibrationRecord.h"
#include "FigureFormat.h"

namespace {
constexpr int kShownDigestDigits = 12;
}  // namespace

UnitFigures unitFigures(const StaticAnalysis& analysis, const std::vector<PressureMatrix>& frames,
                        const RecordingCalibration& calibration, double weightKg) {
    UnitFigures figures;
    figures.calibration = calibration;
    figures.weightKg = weightKg > 0 ? weightKg : 0;
    figures.statics = staticUnits(analysis, frames, calibration.calibration, figures.weightKg);
    figures.bodyWeight = checkBodyWeight(frames, calibration.calibration, figures.weightKg);
    return figures;
}

// The bracket lists the uncalibrated mark, the plate and whether the recording carried the
// calibration, in that order. It is left out when none of these applies.
QString calibrationLine(const RecordingCalibration& used) {
    const PlateCalibration& calibration = used.calibration;
    QStringList details;
    if (!calibration.calibrated()) details << units::uncalibratedText();
    if (!calibration.plate.isEmpty()) details << "测力板 " + calibration.plate;
    if (used.fromRecording) details << "随记录保存";
    const QString said = details.isEmpty() ? QString() : "（" + details.join("，") + "）";
    // Only the first 12 characters of the digest are shown.
    return QString("标定：%1%2 SHA-256 %3")
        .arg(calibrationSourceName(calibration), said,
             calibrationSha256(calibration).left(kShownDigestDigits));
}

QString bodyWeightLine(const UnitFigures& figures) {
    // No check means no line, which is the case whenever no weight was known.
    if (!figures.bodyWeight) return {};
    // The weight as the subject's record holds it, with one decimal.
    return QString("%1（体重 %2 kg）")
        .arg(bodyWeightText(*figures.bodyWeight), formatFigure(figures.weightKg, 1));
}

QStringList recordingWarnings(const SensorHealth& health, const RecordingCalibration& calibration,
                              const std::optional<BodyWeightCheck>& bodyWeight) {
    QStringList warnings;
    // Warnings come in the order sensors, calibration, body weight. A recording with nothing wrong
    // gives an empty list.
    if (!health.clean()) warnings << sensorHealthSummary(health);
    if (!calibration.message.isEmpty()) warnings << calibration.message;
    if (bodyWeight && !bodyWeight->plausible()) warnings << bodyWeightWarning(*bodyWeight);
    return warnings;
}
