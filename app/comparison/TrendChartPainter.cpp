/*
 * Paints one TrendSeries into target with a QPainter in layers: the title line with a legend built
 * from right to left, value grid and ticks, the session days and axis title below, the baseline
 * band, one line with markers per mode, and finally the plot frame. valueRangeOf and roundStep
 * pick a value range that ends on round ticks. The xOf and yOf lambdas map session indices and
 * values into the plot rectangle, and every later layer goes through them. The painter is saved on
 * entry and restored at the end, so the pens, brushes and font set here do not reach the caller.
 */
#include "TrendChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ComparisonTexts.h"

namespace {

const QColor kInk(30, 30, 30);
const QColor kGrid(225, 225, 225);
const QColor kBand(120, 200, 120, 70);
const QColor kBandEdge(60, 150, 60);
// Indexed by mode, 0 or 1, the same values trendSeries gives points and bands.
const QColor kModeColours[2] = {QColor(30, 100, 200), QColor(230, 120, 20)};
const char* const kModeNames[2] = {"睁眼", "闭眼"};
constexpr double kMarker = 4;

QFont chartFont(int pixels) {
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(pixels);
    return font;
}

// 1, 2 or 5 times a power of ten, at least x.
double roundStep(double x) {
    // Example: x = 3.7 gives decade 1 and returns 5; x = 0.23 gives decade 0.1 and returns 0.5; x
    // = 7 passes 5 and falls through to 10. x must be above zero, which valueRangeOf ensures.
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (const double step : {1.0, 2.0, 5.0})
        if (step * decade >= x) return step * decade;
    return 10 * decade;
}

struct ValueRange {
    double lower;
    double upper;
};

// The values and the band with a margin, widened to round ticks.
ValueRange valueRangeOf(const TrendSeries& series, double& step) {
    // Starts at the infinities so the first value sets both ends; with no points and no band they
    // stay infinite and the next check falls back to 0..1.
    double low = INFINITY, high = -INFINITY;
    for (const TrendPoint& p : series.points) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    if (series.band) {
        // Without an MDC95 the band adds only its centre to the range.
        const double half = series.band->mdc95.value_or(0);
        low = std::min(low, series.band->centre - half);
        high = std::max(high, series.band->centre + half);
    }
    if (!std::isfinite(low)) low = 0, high = 1;
    // A flat range is padded by a tenth of its size, at least 1: all values 50 give 45..55, all
    // values 0 give -1..1.
    if (high - low < 1e-9) {
        const double pad = std::max(std::abs(high) * 0.1, 1.0);
        low -= pad;
        high += pad;
    }
    // About four intervals: 45..55 gives (55 - 45) / 4 = 2.5, so the step is 5 and the range is
    // 45..55, with ticks at 45, 50 and 55.
    step = roundStep((high - low) / 4);
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

}  // namespace

void paintTrendChart(QPainter& painter, const QRectF& target, const TrendSeries& series) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, Qt::white);
    painter.setFont(chartFont(12));
    // Measured against the paint device so text sizes match the resolution actually painted on.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double line = metrics.height();

    painter.setPen(kInk);
    painter.drawText(QRectF(target.left() + 8, target.top() + 2, target.width() - 16, line),
                     Qt::AlignLeft | Qt::AlignVCenter, comparisonFigureTitle(series.figure));
    // The legend on the title's line, to the right.
    double legendX = target.right() - 8;
    // Each call draws its text ending at legendX, then its 14-wide mark just left of it, centred
    // at legendX + 7 after the 16 px move, then leaves a 14 px gap; so the first call lands
    // rightmost.
    const auto legendItem = [&](const QString& text, const std::function<void(QPointF)>& mark) {
        const double width = metrics.horizontalAdvance(text);
        legendX -= width;
        painter.setPen(kInk);
        painter.drawText(QRectF(legendX, target.top() + 2, width, line), Qt::AlignVCenter, text);
        legendX -= 16;
        mark(QPointF(legendX + 7, target.top() + 2 + line / 2));
        legendX -= 14;
    };
    if (series.band) {
        const bool withMdc = series.band->mdc95.has_value();
        legendItem(withMdc ? QString("基线均值 ± MDC95（%1）").arg(kModeNames[series.band->mode])
                           : QString("基线均值（%1）").arg(QString::fromUtf8(kNoMdcText)),
                   [&](QPointF at) {
                       if (withMdc) painter.fillRect(QRectF(at.x() - 7, at.y() - 5, 14, 10), kBand);
                       painter.setPen(QPen(kBandEdge, 1.5, Qt::DashLine));
                       painter.drawLine(QPointF(at.x() - 7, at.y()), QPointF(at.x() + 7, at.y()));
                   });
    }
    // Drawn after the band item and from mode 1 down, so left to right the legend reads mode 0,
    // mode 1, then the band.
    for (int mode : {1, 0})
        legendItem(QString::fromUtf8(kModeNames[mode]), [&](QPointF at) {
            painter.setPen(QPen(kModeColours[mode], 1.5));
            painter.setBrush(kModeColours[mode]);
            painter.drawEllipse(at, kMarker, kMarker);
            painter.setBrush(Qt::NoBrush);
        });

    // Room on the left for tick labels about as wide as "00000.0", plus 12 px before the plot.
    const double left = target.left() + metrics.horizontalAdvance("00000.0") + 12;
    // Below the plot: the days, then the axis title.
    const QRectF plot(left, target.top() + line + 12, std::max(10.0, target.right() - 16 - left),
                      std::max(10.0, target.height() - 3 * line - 22));
    double step = 1;
    const ValueRange range = valueRangeOf(series, step);
    // At least one slot, so xOf divides by a nonzero count even with no sessions.
    const int sessions = std::max<int>(1, int(series.sessionLabels.size()));
    // Each session owns an equal slot and sits at its centre: 4 sessions over 400 px put session 0
    // at 50 and session 3 at 350 from the plot's left.
    const auto xOf = [&](double session) {
        return plot.left() + plot.width() * (session + 0.5) / sessions;
    };
    // range.upper is always above range.lower after valueRangeOf, so this never divides by zero.
    const auto yOf = [&](double value) {
        return plot.bottom() - plot.height() * (value - range.lower) / (range.upper - range.lower);
    };

    // Value grid and ticks.
    for (double v = range.lower; v <= range.upper + step * 1e-9; v += step) {
        const double y = yOf(v);
        painter.setPen(QPen(kGrid, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kInk);
        // A value within a billionth of a step of zero prints as 0, so rounding noise never shows
        // as a tiny number; 'g' with 6 digits.
        painter.drawText(QRectF(target.left(), y - line / 2, plot.left() - target.left() - 6, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(std::abs(v) < step * 1e-9 ? 0.0 : v, 'g', 6));
    }
    // Session days below, one label per day, never overlapping.
    double lastLabelRight = -INFINITY;
    QString lastLabel;
    for (int i = 0; i < int(series.sessionLabels.size()); ++i) {
        const QString& label = series.sessionLabels[std::size_t(i)];
        const double width = metrics.horizontalAdvance(label);
        const double x = xOf(i);
        painter.setPen(QPen(kGrid, 0));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        // The tick is always drawn; the label is skipped when it repeats the last drawn label
        // (same day) or would start within 6 px of it. With 40 px labels 30 px apart, label 0 is
        // drawn, label 1 is skipped and label 2 is drawn.
        if (label == lastLabel || x - width / 2 < lastLabelRight + 6) continue;
        painter.setPen(kInk);
        painter.drawText(QRectF(x - width / 2, plot.bottom() + 4, width, line), Qt::AlignCenter,
                         label);
        lastLabel = label;
        lastLabelRight = x + width / 2;
    }
    painter.setPen(kInk);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 4 + line, plot.width(), line),
                     Qt::AlignCenter, "测量日期（按时间顺序）");

    // Painted after the grid and before the lines, so the lines and markers lie over the band.
    if (series.band) {
        const TrendBand& band = *series.band;
        // The upper value maps to the smaller y, so the two corners give a rectangle with positive
        // height.
        if (band.mdc95)
            painter.fillRect(QRectF(QPointF(plot.left(), yOf(band.centre + *band.mdc95)),
                                    QPointF(plot.right(), yOf(band.centre - *band.mdc95))),
                             kBand);
        painter.setPen(QPen(kBandEdge, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), yOf(band.centre)),
                         QPointF(plot.right(), yOf(band.centre)));
    }

    // Mode 1 is drawn second and lies on top where the two lines cross.
    for (int mode : {0, 1}) {
        QPainterPath path;
        for (const TrendPoint& p : series.points) {
            // Points of the other mode are skipped, so each line joins only its own mode's points
            // and passes over sessions in between.
            if (p.mode != mode) continue;
            const QPointF at(xOf(p.session), yOf(p.value));
            if (path.elementCount() == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setPen(QPen(kModeColours[mode], 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // Markers come after the line so they cover its joints; the same filled brush as the
        // legend.
        painter.setBrush(kModeColours[mode]);
        for (const TrendPoint& p : series.points)
            if (p.mode == mode)
                painter.drawEllipse(QPointF(xOf(p.session), yOf(p.value)), kMarker, kMarker);
    }
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn last so the band fill does not cover its edges.
    painter.drawRect(plot);
    painter.restore();
}
