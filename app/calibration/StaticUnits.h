// The static analysis's figures in physical units, beside its raw ones: force per foot in N
// (and in % of body weight when the weight is known), peak and mean pressure in kPa, contact
// area in cm² and the eight zone loads in N and in % of the foot's load. Measured on the same
// feet as every raw figure (the cleaned mean grid's loaded cells), with the forces of the frames
// with pressure averaged per cell through the recording's calibration.
#pragma once

#include <QJsonObject>
#include <array>
#include <optional>
#include <vector>

#include "PlateCalibration.h"
#include "StaticAnalysis.h"

struct FootUnits {
    double forceN = 0;
    std::optional<double> bodyWeightPercent;  // with a known weight
    double peakPressureKpa = 0;               // the most loaded cell of the foot's half
    double meanPressureKpa = 0;               // force over contact area
    double contactAreaCm2 = 0;
    // In zone order 1..8; empty when the foot's zones could not be computed.
    std::vector<double> zoneLoadsN;
    std::vector<double> zoneSharesPercent;  // of the sum of the eight
};

struct StaticUnits {
    std::array<FootUnits, 2> feet;  // indexed by FootSide
    bool calibrated = false;        // false: the default law, shown as "未标定"
};

// Force per cell in N, row-major.
using ForceGrid = std::array<double, PressureMatrix::kCells>;

// The eight zone loads of a foot in N (zone order 1..8), each cell's force split over the same
// sub-cell lattice as the raw zone loads; empty when zoneAreas refuses rect.
std::vector<double> zoneForces(const ForceGrid& forces, FootSide side, const QRect& rect);

// frames: the recording's frames as analysed (cleaned); weightKg 0 when unknown.
StaticUnits staticUnits(const StaticAnalysis& analysis, const std::vector<PressureMatrix>& frames,
                        const PlateCalibration& calibration, double weightKg = 0);

// The keys "forceN", "bodyWeightPercent" (with a weight), "peakPressureKpa",
// "meanPressureKpa", "contactAreaCm2", "zoneLoadsN", "zoneSharesPercent" of one foot.
QJsonObject footUnitsJson(const FootUnits& foot);
