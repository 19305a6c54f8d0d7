// The two line charts of a balance analysis, the COP position and the COP speed over time,
// painted from their series into a target rectangle by the balance view and the report alike:
// the title above, the graphs as lines, round ticks with dotted grid lines, "Time(s)" below, the
// value label on the left and the legend at the top right.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

#include "CopChartSeries.h"

class QPainter;

struct ChartGraph {
    QString name;
    QColor colour;
};

struct CopChartStyle {
    QString title;
    QString valueLabel;
    std::vector<ChartGraph> graphs;  // in the order of the series' graphs
};

// "足底压力中心(cop)轨迹", "Coordinate(mm)", graphs "X" blue and "Y" red.
CopChartStyle copPositionChartStyle();
// "足底压力中心(cop)速度", "Speed(cm/s)", graphs "X" blue, "Y" red and "S" green.
CopChartStyle copSpeedChartStyle();

// Paints series within the given time and value ranges (a comparison passes the same ranges to
// two charts to draw them on one scale; the series' own ranges show it whole). Lines are clipped
// to the plot; an empty series draws the axes only. At most about two points per pixel column
// are drawn, the lowest and the highest, so a long recording keeps its envelope and stays light.
void paintCopChart(QPainter& painter, const QRectF& target, const CopChartStyle& style,
                   const ChartSeries& series, const AxisRange& time, const AxisRange& value);
