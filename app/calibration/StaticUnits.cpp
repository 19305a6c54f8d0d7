/*
 * Turns a static analysis and its frames into per-foot figures in newtons, kPa and cm². footForces
 * averages each cell's calibrated force over the frames that carry pressure and keeps only the
 * cells the analysis's mean grid loads. footUnits sums that grid over one foot's half of the
 * columns, and zoneForces splits it into the eight zones. staticUnits ties these together for both
 * feet.
 */
#include "StaticUnits.h"

#include <QJsonArray>
#include <algorithm>

#include "ZoneLoads.h"

namespace {

// Per cell, the mean force over the frames with pressure, kept only on the feet's cells.
ForceGrid footForces(const StaticAnalysis& analysis, const std::vector<PressureMatrix>& frames,
                     const ForceConverter& converter) {
    ForceGrid sum{}, frame{};
    int withPressure = 0;
    for (const PressureMatrix& m : frames) {
        converter.frameNewtons(m, frame);
        double total = 0;
        for (double f : frame) total += f;
        // Frames with no force at all are left out of both the sum and the count, so they do not
        // dilute the mean.
        if (total <= 0) continue;
        ++withPressure;
        for (int cell = 0; cell < PressureMatrix::kCells; ++cell) sum[cell] += frame[cell];
    }
    // A cell the mean grid reads as 0 gets 0 here, so the feet are measured on the same cells as
    // the raw figures. With no frame carrying pressure, every cell is 0.
    for (int cell = 0; cell < PressureMatrix::kCells; ++cell)
        sum[cell] = analysis.grids.meanGrid.values[cell] == 0 || withPressure == 0
                        ? 0.0
                        : sum[cell] / withPressure;
    return sum;
}

FootUnits footUnits(const ForceGrid& forces, const FootRecord& record, FootSide side,
                    double weightKg) {
    FootUnits foot;
    const int begin = firstColumnOf(side);
    int cells = 0;
    double highest = 0;
    for (int r = 0; r < PressureMatrix::kRows; ++r) {
        for (int c = begin; c < begin + kHalfColumns; ++c) {
            const double f = forces[PressureMatrix::kColumns * r + c];
            // Only loaded cells count towards contact area and mean pressure. A foot with none
            // gets 0 for both, and for peak pressure.
            if (f <= 0) continue;
            ++cells;
            foot.forceN += f;
            highest = std::max(highest, f);
        }
    }
    foot.peakPressureKpa = units::kpaOfCellNewtons(highest);
    foot.meanPressureKpa = cells > 0 ? units::kpaOfCellNewtons(foot.forceN / cells) : 0.0;
    // kCellAreaMm2 is the area of one cell in mm², and 100 mm² make 1 cm².
    foot.contactAreaCm2 = cells * kCellAreaMm2 / 100.0;
    // Left empty without a weight. With one, 340 N on a 70 kg subject gives 340 / (70 × 9.80665) ≈
    // 49.5 %.
    if (weightKg > 0)
        foot.bodyWeightPercent = foot.forceN / (weightKg * units::kStandardGravity) * 100;
    foot.zoneLoadsN = zoneForces(forces, side, record.rect);
    double zonesN = 0;
    for (double z : foot.zoneLoadsN) zonesN += z;
    for (double z : foot.zoneLoadsN)
        foot.zoneSharesPercent.push_back(zonesN > 0 ? z / zonesN * 100 : 0);
    return foot;
}

QJsonArray numbers(const std::vector<double>& values) {
    QJsonArray array;
    for (double v : values) array.append(v);
    return array;
}

}  // namespace

std::vector<double> zoneForces(const ForceGrid& forces, FootSide side, const QRect& rect) {
    const int s = kFigureSubdivision;
    std::vector<double> zones(kZoneCount, 0.0);
    const std::vector<ZoneArea> areas = zoneAreas(side, rect, s);
    // An empty area list means the rectangle was refused. The empty result marks the foot's zones
    // as unknown rather than as zero.
    if (areas.empty()) return {};
    for (const ZoneArea& area : areas)
        for (int x = area.left; x < area.right; ++x)
            for (int y = area.top; y < area.bottom; ++y)
                zones[area.zone - 1] += forces[PressureMatrix::kColumns * (y / s) + x / s] / s / s;
    return zones;
}

StaticUnits staticUnits(const StaticAnalysis& analysis, const std::vector<PressureMatrix>& frames,
                        const PlateCalibration& calibration, double weightKg) {
    const ForceConverter converter(calibration);
    const ForceGrid forces = footForces(analysis, frames, converter);
    StaticUnits result;
    result.calibrated = calibration.calibrated();
    for (FootSide side : kFootSides)
        result.feet[side] = footUnits(forces, analysis.feet[side], side, weightKg);
    return result;
}

QJsonObject footUnitsJson(const FootUnits& foot) {
    QJsonObject json{{"forceN", foot.forceN},
                     {"peakPressureKpa", foot.peakPressureKpa},
                     {"meanPressureKpa", foot.meanPressureKpa},
                     {"contactAreaCm2", foot.contactAreaCm2},
                     {"zoneLoadsN", numbers(foot.zoneLoadsN)},
                     {"zoneSharesPercent", numbers(foot.zoneSharesPercent)}};
    if (foot.bodyWeightPercent) json["bodyWeightPercent"] = *foot.bodyWeightPercent;
    return json;
}
