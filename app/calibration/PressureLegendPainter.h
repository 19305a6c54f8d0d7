// The colour legend of a pressure picture: the ramp of the pressure colour scale with its values
// in kPa through a calibration's plate-wide law (as a cell without offset and gain reads), and
// "未标定" under it when the plate has no calibration of its own. The live view, the analysis
// views and the report paint it with the same function, so all of them read alike.
#pragma once

#include <QRect>
#include <vector>

#include "ColorScale.h"
#include "PlateCalibration.h"

class QPainter;

// A labelled mark of the ramp: the raw reading where it sits and its pressure.
struct LegendTick {
    double counts = 0;
    double kpa = 0;
};

// Round kPa values (steps of 1, 2 or 5 times a power of ten) from 0 up to the pressure of the
// highest reading the ramp shows, at most ten steps; empty when the law gives no pressure.
std::vector<LegendTick> pressureLegendTicks(const PlateCalibration& calibration);

// The legend's width that fits its labels, with a margin on its left so that it can stand
// right beside a picture; it takes the height it is given.
constexpr int kPressureLegendWidth = 72;

// Paints the legend into target: "kPa" at the top, the ramp (highest readings at the top) with
// its ticks and values on the right, "未标定" at the bottom for an uncalibrated plate. Leaves
// the painter's state as it found it.
void paintPressureLegend(QPainter& painter, const QRect& target, const ColorOfPressMap& scale,
                         const PlateCalibration& calibration);
