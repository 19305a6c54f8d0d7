// Tare ("清零"): with nobody on the plate, the mean reading of every cell over a run of frames
// becomes its zero offset, and the spread of its readings its noise. A plate with a load on it
// is refused, so that a person's pressure never becomes a zero.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "PlateCalibration.h"
#include "PressureMatrix.h"

namespace tare {
// Frames a tare averages at least.
constexpr int kMinimumFrames = 50;
// A cell is loaded when its mean reading lies above its noise: more than this many counts plus
// three of its standard deviations.
constexpr double kLoadFloorCounts = 50.0;
constexpr double kNoiseDeviations = 3.0;
// The plate is loaded when more than this share of its cells is.
constexpr double kLoadedShare = 0.01;
}  // namespace tare

struct TareResult {
    bool accepted = false;
    int frames = 0;
    int loadedCells = 0;
    CellMap offset;   // the mean reading per cell, when accepted
    CellMap noise;    // the standard deviation per cell, when accepted
    QString message;  // for the user, in Chinese: why it was refused, or what was stored
};

// The tare of frames as the plate delivered them (raw readings, not as recorded).
TareResult computeTare(const std::vector<PressureMatrix>& frames);

// calibration with the tare's offset and noise and the time it ran; the law and the gains stay.
PlateCalibration withTare(const PlateCalibration& calibration, const TareResult& tare,
                          const QDateTime& when);
