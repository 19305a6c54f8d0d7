// Synthetic frames of a subject standing still on a plate.
#pragma once

#include "plate_datagram.h"
#include "sim_options.h"

namespace platesim {

// The frame that plate `plateIndex` measures `timeSeconds` after it started streaming.
// Seen in the receiving program's grid (the plate's frame turned a quarter turn
// counter-clockwise), the left foot lies in columns 0-24 and the right one in columns 25-49,
// toes at the top rows and heels at the bottom. Heels peak near 2600-2950, the metatarsal heads
// near 2000, toes below 1000, the lateral midfoot around 500; cells off the feet are 0. The
// loads shift slowly between heel and forefoot and between the feet, so that the centre of
// pressure sways over a few millimetres; each plate has its own phase and a slightly different
// body weight. swayScale multiplies the sway (a subject with closed eyes sways more).
// With weightKg above 0 the frame is scaled so that its readings sum to weightKg * 10240 (the
// program's counts per kilogram); a cell never reads more than the sensor's 4095, the load of
// cells that would is carried by the others.
plate::SourceFrame standingSubjectFrame(double timeSeconds, int plateIndex, double swayScale = 1.0,
                                        double weightKg = 0.0);

// The sensor's highest reading.
constexpr std::uint16_t kSaturatedReading = 4095;

// The left heel's most loaded cell at rest, in the receiving program's grid.
GridPosition heelPeakCell();

}  // namespace platesim
