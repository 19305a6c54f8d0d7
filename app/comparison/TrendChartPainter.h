// The trend chart of one figure across a subject's sessions: eyes-open and eyes-closed
// measurements as two marked lines in time order with each session's day below, the baseline's
// band (mean ± MDC95, or the mean alone with "MDC 不可用"), the figure's name and unit, and a
// legend. One painting function for the history page and any page of a report.
#pragma once

#include <QRectF>

#include "TrendSeries.h"

class QPainter;

void paintTrendChart(QPainter& painter, const QRectF& target, const TrendSeries& series);
