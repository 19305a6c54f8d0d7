// The two bar charts of a static analysis, painted from the results into a target rectangle by
// the static view and the report alike: a legend ("左足", "右足") above, a value axis on round
// ticks from 0, no grid lines, and each bar's value at its end as the figures are shown (whole
// raw units).
#pragma once

#include <QColor>
#include <QRect>

#include "StaticAnalysis.h"

class QPainter;

// Horizontal bars of the eight zone loads of both feet, "一区" at the bottom to "八区" at the
// top. The values show while every bar is at least as thick as their text is high.
void paintZoneLoadChart(QPainter& painter, const QRect& target, const StaticAnalysis& analysis,
                        const QColor& leftColor, const QColor& rightColor);

// Vertical bars of the average and the maximum pressure of both feet ("平均压力", "最大压力").
void paintPressureChart(QPainter& painter, const QRect& target, const StaticAnalysis& analysis,
                        const QColor& leftColor, const QColor& rightColor);
