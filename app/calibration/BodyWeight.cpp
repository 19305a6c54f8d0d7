/*
 * Computes and words the body-weight check. checkBodyWeight averages the calibrated total force
 * over the frames that carry any force and divides it by the subject's weight times standard
 * gravity. The other three functions turn that result into JSON, a short label and, outside the
 * plausible range, a warning.
 */
#include "BodyWeight.h"

#include <cmath>

std::optional<BodyWeightCheck> checkBodyWeight(const std::vector<PressureMatrix>& frames,
                                               const PlateCalibration& calibration,
                                               double weightKg) {
    // The negated test also rejects NaN, which weightKg <= 0 would let through.
    if (!(weightKg > 0)) return std::nullopt;
    const ForceConverter converter(calibration);
    BodyWeightCheck check;
    double sum = 0;
    for (const PressureMatrix& frame : frames) {
        const double total = converter.totalNewtons(frame);
        // Frames without force are left out, so time spent stepping on and off the plate does not
        // pull the mean down.
        if (total <= 0) continue;
        sum += total;
        ++check.frames;
    }
    // With no such frame measuredN and the ratio are 0, shown as 0 % and so not plausible.
    check.measuredN = check.frames > 0 ? sum / check.frames : 0.0;
    check.expectedN = weightKg * units::kStandardGravity;
    // For 70 kg expectedN is about 686.5 N; a mean of 672.7 N gives a ratio of 0.98, shown as 98
    // %.
    check.ratio = check.measuredN / check.expectedN;
    return check;
}

QJsonObject bodyWeightJson(const BodyWeightCheck& check) {
    return {{"measuredN", check.measuredN}, {"expectedN", check.expectedN}, {"ratio", check.ratio}};
}

QString bodyWeightText(const BodyWeightCheck& check) {
    return QString("体重校验 %1 %").arg(check.percent());
}

QString bodyWeightWarning(const BodyWeightCheck& check) {
    if (check.plausible()) return {};
    return QString(
               "测得的足底总力为体重的 %1 %，不在 %2–%3 % 之内：请检查测力板标定、受试者体重"
               "及是否整个站在测力板上")
        .arg(check.percent())
        .arg(std::lround(bodyweight::kLowestPlausible * 100))
        .arg(std::lround(bodyweight::kHighestPlausible * 100));
}
