// How a plate's raw counts become physical units. Recordings keep raw counts; a calibration
// turns them into newtons per cell and kilopascals when figures are shown. A plate without a
// calibration of its own uses the program's constant (a zone sum of 10240 counts is 1 kg) and
// is shown as "未标定".
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "PressureMatrix.h"

namespace units {

constexpr double kStandardGravity = 9.80665;  // m/s²
// The constant the program has always used: a zone sum of 10240 counts is 1 kg.
constexpr double kCountsPerKilogram = 10240.0;
constexpr double kDefaultNewtonsPerCount = kStandardGravity / kCountsPerKilogram;
// What figures carry when the plate has no calibration of its own.
inline QString uncalibratedText() { return QStringLiteral("未标定"); }

// Pressure of a cell from its force: N / 49 mm² · 1000 = kPa.
constexpr double kpaOfCellNewtons(double newtons) { return newtons / kCellAreaMm2 * 1000.0; }
constexpr double cellNewtonsOfKpa(double kpa) { return kpa * kCellAreaMm2 / 1000.0; }

}  // namespace units

// One point of a calibration curve: a corrected reading and the pressure it stands for.
struct CurvePoint {
    double counts = 0;
    double kpa = 0;
    bool operator==(const CurvePoint& other) const {
        return counts == other.counts && kpa == other.kpa;
    }
};

using CellMap = std::vector<double>;  // empty, or one value per cell in row-major order

struct PlateCalibration {
    enum class Source { Default, File };

    QString plate;  // the plate's serial; empty when not known
    Source source = Source::Default;
    // The plate-wide law: newtons per (corrected) count, unless a curve is given, which then
    // replaces it. The curve's counts rise strictly and its pressures never fall.
    double newtonsPerCount = units::kDefaultNewtonsPerCount;
    std::vector<CurvePoint> curve;
    // Per cell: the zero reading subtracted first and the gain the rest is multiplied by.
    CellMap offset;
    CellMap gain;
    // Per cell: the noise (standard deviation in counts) the last tare saw, and when it ran.
    // Kept with the plate's file; no conversion uses them.
    CellMap noise;
    QString taredAt;
    // Why the plate's file was not used (it was malformed); empty otherwise.
    QString problem;

    bool calibrated() const { return source == Source::File; }
};

// Turns raw counts into forces with one calibration; cheap to copy, fast per cell.
class ForceConverter {
public:
    explicit ForceConverter(const PlateCalibration& calibration);

    // The reading of cell (row-major index) after its zero offset and gain, never below 0.
    double correctedCounts(int cell, double counts) const;
    // The plate-wide law on a corrected reading.
    double kpaOfCorrected(double corrected) const;
    double newtonsOfCorrected(double corrected) const;
    // Force on one cell for a raw reading.
    double cellNewtons(int cell, double counts) const {
        return newtonsOfCorrected(correctedCounts(cell, counts));
    }
    // Force on every cell of a frame, and their sum.
    void frameNewtons(const PressureMatrix& frame,
                      std::array<double, PressureMatrix::kCells>& out) const;
    double totalNewtons(const PressureMatrix& frame) const;
    // The smallest corrected reading that stands for kpa (kpa itself is reached at it, or the
    // law never falls below it), for scales drawn in kPa; searched within [0, highestCounts].
    double correctedCountsOfKpa(double kpa, double highestCounts) const;

private:
    PlateCalibration calibration_;
    bool linear_ = true;
    bool perCell_ = false;
};

// An empty text when calibration is usable, else why not (for files and side files alike):
// a law that is no positive number, a curve that does not rise, maps of the wrong size or
// with values that are not finite (gains and offsets must not be negative).
QString calibrationProblem(const PlateCalibration& calibration);
