/*
 * Builds a tare from raw frames in one pass of per-cell sums and sums of squares. It refuses too
 * few frames or a loaded plate, and otherwise keeps the mean as offset and the deviation as noise.
 * withTare copies whatever offset and noise it is given into a calibration and does not look at
 * accepted.
 */
#include "Tare.h"

#include <cmath>

TareResult computeTare(const std::vector<PressureMatrix>& frames) {
    TareResult result;
    result.frames = static_cast<int>(frames.size());
    if (result.frames < tare::kMinimumFrames) {
        result.message = QString("清零需要至少 %1 帧数据，只收到 %2 帧，请稍后重试")
                             .arg(tare::kMinimumFrames)
                             .arg(result.frames);
        return result;
    }
    std::vector<double> sum(PressureMatrix::kCells, 0.0), squares(PressureMatrix::kCells, 0.0);
    for (const PressureMatrix& frame : frames) {
        for (int cell = 0; cell < PressureMatrix::kCells; ++cell) {
            const double v = frame.values[cell];
            sum[cell] += v;
            squares[cell] += v * v;
        }
    }
    const double n = result.frames;
    CellMap mean(PressureMatrix::kCells), deviation(PressureMatrix::kCells);
    for (int cell = 0; cell < PressureMatrix::kCells; ++cell) {
        mean[cell] = sum[cell] / n;
        // The variance is the mean of squares less the square of the mean. Rounding can take it
        // just below 0, hence the clamp before the root.
        deviation[cell] = std::sqrt(std::max(0.0, squares[cell] / n - mean[cell] * mean[cell]));
        // A cell averaging 60 counts with a deviation of 2 is loaded, since 60 > 50 + 3 × 2 = 56.
        if (mean[cell] > tare::kLoadFloorCounts + tare::kNoiseDeviations * deviation[cell])
            ++result.loadedCells;
    }
    // With 50 x 50 cells, the plate is refused once more than 25 cells are loaded.
    if (result.loadedCells > tare::kLoadedShare * PressureMatrix::kCells) {
        result.message =
            QString("测力板上有负载（%1 个传感器的读数高于噪声），无法清零：请离开测力板后重试")
                .arg(result.loadedCells);
        return result;
    }
    result.accepted = true;
    result.offset = std::move(mean);
    result.noise = std::move(deviation);
    result.message = QString("清零完成：%1 帧的平均值已存为零点").arg(result.frames);
    return result;
}

PlateCalibration withTare(const PlateCalibration& calibration, const TareResult& tare,
                          const QDateTime& when) {
    PlateCalibration tared = calibration;
    tared.offset = tare.offset;
    tared.noise = tare.noise;
    // Setting the time to its own UTC offset makes the ISO text carry that offset.
    tared.taredAt = when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate);
    // From now on the plate has a file of its own.
    tared.source = PlateCalibration::Source::File;
    tared.problem.clear();
    return tared;
}
