// The per-frame zone loads of both feet in kilograms, as the balance view's frame table shows
// them: each cell's force through the recording's calibration, kg = N / standard gravity.
#pragma once

#include <array>

#include "FootLocation.h"
#include "PlateCalibration.h"
#include "PressureMatrix.h"

// Row 0 is the sum of the eight zones, rows 1..8 the zones 1..8.
using FootZoneKilograms = std::array<double, 9>;

// Locates the feet on a copy of frame (at least 4 cells per row and column) and returns the
// zone loads of each foot through converter, indexed by FootSide. A side without a usable foot
// is all zeros.
std::array<FootZoneKilograms, 2> frameZoneKilograms(const PressureMatrix& frame,
                                                    const ForceConverter& converter);
