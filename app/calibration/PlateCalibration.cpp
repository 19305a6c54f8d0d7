/*
 * Checks a calibration for use and applies it to raw counts. calibrationProblem vets the law and
 * every map. ForceConverter copies a calibration and, per cell, subtracts the offset, scales by
 * the gain, then runs the corrected reading through the factor or the curve. The frame-wide
 * methods take a shortcut when there is neither a curve nor a map.
 */
#include "PlateCalibration.h"

#include <algorithm>
#include <cmath>

namespace {

bool finiteMap(const CellMap& map, double lowest) {
    return std::all_of(map.begin(), map.end(),
                       [lowest](double v) { return std::isfinite(v) && v >= lowest; });
}

// An empty map means none and passes; a non-empty one must have exactly one value per cell, each
// finite and not negative.
QString mapProblem(const CellMap& map, const char* name) {
    if (map.empty()) return {};
    if (map.size() != std::size_t(PressureMatrix::kCells))
        return QString("the %1 map has %2 values instead of %3")
            .arg(name)
            .arg(map.size())
            .arg(PressureMatrix::kCells);
    if (!finiteMap(map, 0.0)) return QString("the %1 map holds a negative or no number").arg(name);
    return {};
}

}  // namespace

QString calibrationProblem(const PlateCalibration& calibration) {
    if (calibration.curve.empty()) {
        if (!std::isfinite(calibration.newtonsPerCount) || calibration.newtonsPerCount <= 0)
            return "the factor (newtons per count) is no positive number";
    } else {
        // counts starts below 0 so that a first point at 0 counts passes the strictly-rising test,
        // and kpa starts at 0. E.g. counts 0, 400, 1600, 4095 with kPa 0, 30, 150, 420 passes.
        double counts = -1, kpa = 0;
        for (const CurvePoint& point : calibration.curve) {
            if (!std::isfinite(point.counts) || !std::isfinite(point.kpa) || point.counts < 0 ||
                point.kpa < 0)
                return "the curve holds a negative or no number";
            if (point.counts <= counts) return "the curve's counts do not rise";
            if (point.kpa < kpa) return "the curve's pressures fall";
            counts = point.counts;
            kpa = point.kpa;
        }
        if (calibration.curve.back().kpa <= 0) return "the curve never leaves 0 kPa";
    }
    for (const auto& [map, name] :
         {std::pair{&calibration.offset, "offset"}, std::pair{&calibration.gain, "gain"},
          std::pair{&calibration.noise, "noise"}}) {
        const QString problem = mapProblem(*map, name);
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

ForceConverter::ForceConverter(const PlateCalibration& calibration)
    : calibration_(calibration),
      linear_(calibration.curve.empty()),
      perCell_(!calibration.offset.empty() || !calibration.gain.empty()) {}

double ForceConverter::correctedCounts(int cell, double counts) const {
    if (!perCell_) return std::max(0.0, counts);
    const double zero = calibration_.offset.empty() ? 0.0 : calibration_.offset[cell];
    const double gain = calibration_.gain.empty() ? 1.0 : calibration_.gain[cell];
    // A reading of 120 with offset 20 and gain 1.1 gives (120 − 20) × 1.1 = 110. A reading of 10
    // gives 0, as the clamp comes before the gain.
    return std::max(0.0, counts - zero) * gain;
}

double ForceConverter::kpaOfCorrected(double corrected) const {
    return units::kpaOfCellNewtons(newtonsOfCorrected(corrected));
}

double ForceConverter::newtonsOfCorrected(double corrected) const {
    if (corrected <= 0) return 0.0;
    if (linear_) return corrected * calibration_.newtonsPerCount;
    const std::vector<CurvePoint>& curve = calibration_.curve;
    // Below the first point: the line from no reading (no pressure) to it. Above the last:
    // the last segment carried on (the line from the origin with a single point).
    const auto above = std::upper_bound(
        curve.begin(), curve.end(), corrected,
        [](double value, const CurvePoint& point) { return value < point.counts; });
    // above is the first point whose counts exceed the reading, so a reading equal to a point's
    // counts uses the segment starting there. With curve 0/0, 400/30, 1600/150, 4095/420: a
    // reading of 1000 gives 30 + 600 × 120 / 1200 = 90 kPa, and 5000 extends the 1600→4095 segment
    // to about 517.9 kPa.
    CurvePoint from{0, 0}, to = curve.front();
    if (above == curve.end()) {
        to = curve.back();
        if (curve.size() > 1) from = curve[curve.size() - 2];
    } else if (above != curve.begin()) {
        from = *(above - 1);
        to = *above;
    }
    const double kpa =
        from.kpa + (corrected - from.counts) * (to.kpa - from.kpa) / (to.counts - from.counts);
    return units::cellNewtonsOfKpa(std::max(0.0, kpa));
}

void ForceConverter::frameNewtons(const PressureMatrix& frame,
                                  std::array<double, PressureMatrix::kCells>& out) const {
    if (linear_ && !perCell_) {
        for (int cell = 0; cell < PressureMatrix::kCells; ++cell)
            out[cell] = frame.values[cell] * calibration_.newtonsPerCount;
        return;
    }
    // A zero reading gives 0 N either way, because a non-negative offset keeps its corrected value
    // at 0; skipping it only saves the per-cell work.
    for (int cell = 0; cell < PressureMatrix::kCells; ++cell)
        out[cell] = frame.values[cell] == 0 ? 0.0 : cellNewtons(cell, frame.values[cell]);
}

double ForceConverter::totalNewtons(const PressureMatrix& frame) const {
    if (linear_ && !perCell_) {
        // Summed as integers and converted once; a 64-bit total cannot overflow for 16-bit
        // readings.
        std::uint64_t counts = 0;
        for (const std::uint16_t value : frame.values) counts += value;
        return static_cast<double>(counts) * calibration_.newtonsPerCount;
    }
    double total = 0;
    for (int cell = 0; cell < PressureMatrix::kCells; ++cell)
        if (frame.values[cell] != 0) total += cellNewtons(cell, frame.values[cell]);
    return total;
}

double ForceConverter::correctedCountsOfKpa(double kpa, double highestCounts) const {
    if (kpa <= 0) return 0;
    if (kpaOfCorrected(highestCounts) < kpa) return highestCounts;
    double low = 0, high = highestCounts;
    // Bisection keeps kpaOfCorrected(low) < kpa ≤ kpaOfCorrected(high) for a law that never falls.
    // Sixty halvings of 4095 leave an interval far below one count, and high is the end that
    // reaches kpa.
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        (kpaOfCorrected(middle) < kpa ? low : high) = middle;
    }
    return high;
}
