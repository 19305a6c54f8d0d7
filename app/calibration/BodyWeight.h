// The body-weight check: the mean total force on the plate over the frames with pressure,
// compared with the subject's weight force m·g. Far from 100 % it points at a wrong
// calibration, a wrong weight in the subject's record or a subject not wholly on the plate.
#pragma once

#include <QJsonObject>
#include <QString>
#include <cmath>
#include <optional>
#include <vector>

#include "PlateCalibration.h"
#include "PressureMatrix.h"

namespace bodyweight {
// Outside this range of the ratio the check warns.
constexpr double kLowestPlausible = 0.90;
constexpr double kHighestPlausible = 1.10;
}  // namespace bodyweight

struct BodyWeightCheck {
    double measuredN = 0;  // mean total force over the frames with pressure
    double expectedN = 0;  // weight in kg times standard gravity
    double ratio = 0;      // measured / expected
    int frames = 0;        // frames with pressure

    // The ratio in whole percent, as shown.
    long percent() const { return std::lround(ratio * 100); }
    // Within 90-110 % as shown, so that a warning never stands beside "90 %".
    bool plausible() const {
        return percent() >= std::lround(bodyweight::kLowestPlausible * 100) &&
               percent() <= std::lround(bodyweight::kHighestPlausible * 100);
    }
};

// Nothing without a weight (weightKg not above 0); a frame has pressure when any cell reads
// above its zero.
std::optional<BodyWeightCheck> checkBodyWeight(const std::vector<PressureMatrix>& frames,
                                               const PlateCalibration& calibration,
                                               double weightKg);

// {"measuredN", "expectedN", "ratio"}
QJsonObject bodyWeightJson(const BodyWeightCheck& check);
// "体重校验 97 %"
QString bodyWeightText(const BodyWeightCheck& check);
// Empty when plausible, else a warning for the user naming the ratio and the expected range.
QString bodyWeightWarning(const BodyWeightCheck& check);
