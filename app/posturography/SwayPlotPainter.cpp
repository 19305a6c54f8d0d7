/*
 * Draws a square sway plot into a given rectangle: the ML/AP sway trace, the results' ellipse95
 * outline, a grid and tick labels. swayPlotHalfSpanMm sets the scale at zoom 1 from the farthest
 * sample or the ellipse's semi-major axis. paintSwayPlot divides that scale by the view's zoom and
 * centres the plot on the view's centre. One lambda maps millimetres to pixels for the grid, the
 * trace and the ellipse alike. Painter state is saved at the start and restored at the end.
 */
#include "SwayPlotPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "RoundStep.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEllipseSegments = 120;
constexpr double kMargin = 1.1;  // room around the farthest point at zoom 1

QFont plotFont(int pixels) {
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

double swayPlotHalfSpanMm(const PosturographyResults& results) {
    double farthest = 0;
    for (int i = 0; i < results.sway.size(); ++i)
        farthest = std::max({farthest, std::abs(results.sway.ml[i]), std::abs(results.sway.ap[i])});
    if (results.ellipse95.semiMajor) farthest = std::max(farthest, *results.ellipse95.semiMajor);
    // The 1 mm floor keeps the span positive when there are no samples or all of them lie at zero.
    // The margin keeps the farthest point off the edge; for example, a farthest point of 7.3 mm
    // passes 8.03 to roundStepAtLeast.
    return roundStepAtLeast(std::max(1.0, farthest * kMargin));
}

void paintSwayPlot(QPainter& painter, const QRectF& target, const PosturographyResults& results,
                   const SwayPlotView& view) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, Qt::white);
    painter.setFont(plotFont(11));
    const QFontMetricsF metrics(painter.font());
    // Room for the tick labels on the left and below, and the axis labels.
    const double left = metrics.horizontalAdvance("-000.0") + metrics.height() + 8;
    const double bottom = 2 * metrics.height() + 8;
    // The plot is the largest square that fits inside the margins, and never less than 10 px. The
    // next line centres it horizontally in the width left of the 8 px right margin.
    const double side =
        std::max(10.0, std::min(target.width() - left - 8, target.height() - bottom - 8));
    const QRectF plot(target.left() + left + (target.width() - left - 8 - side) / 2,
                      target.top() + 8, side, side);

    // Zoom 2 halves the span shown. A zero or negative zoom is treated as 1e-6, so the division
    // never divides by zero.
    const double halfSpan = swayPlotHalfSpanMm(results) / std::max(1e-6, view.zoom);
    const double pixelsPerMm = side / (2 * halfSpan);
    // AP is subtracted because screen y grows downward, so forward sway plots upward.
    const auto toPixel = [&](double ml, double ap) {
        return QPointF(plot.center().x() + (ml - view.centreMm.x()) * pixelsPerMm,
                       plot.center().y() - (ap - view.centreMm.y()) * pixelsPerMm);
    };

    // Grid and ticks every round step, the same on both axes.
    const double step = roundStepAtLeast(halfSpan / 2.5);
    for (int axis = 0; axis < 2; ++axis) {
        const double centre = axis == 0 ? view.centreMm.x() : view.centreMm.y();
        // Ticks start at the first multiple of step at or above the visible lower edge. For
        // example, centre 0, halfSpan 5 and step 2 give ticks at -4, -2, 0, 2 and 4.
        for (double v = std::ceil((centre - halfSpan) / step) * step; v <= centre + halfSpan;
             v += step) {
            // Repeated addition can leave a tiny residue near zero. Snapping it to 0 keeps the
            // label from printing something like 1e-16.
            const double value = std::abs(v) < step * 1e-9 ? 0.0 : v;
            const QString label = QString::number(value, 'g', 4);
            painter.setPen(QPen(QColor(225, 225, 225), 0));
            if (axis == 0) {
                const double x = toPixel(value, 0).x();
                painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
                painter.setPen(Qt::black);
                painter.drawText(QRectF(x - 30, plot.bottom() + 2, 60, metrics.height()),
                                 Qt::AlignHCenter | Qt::AlignTop, label);
            } else {
                const double y = toPixel(0, value).y();
                painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
                painter.setPen(Qt::black);
                painter.drawText(
                    QRectF(plot.left() - left + metrics.height(), y - metrics.height() / 2,
                           left - metrics.height() - 4, metrics.height()),
                    Qt::AlignRight | Qt::AlignVCenter, label);
            }
        }
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + metrics.height() + 4, plot.width(), metrics.height()),
        Qt::AlignHCenter | Qt::AlignTop, "左右 ML (mm)");
    painter.save();
    // The AP label is rotated a quarter turn counter-clockwise at the left edge. It has its own
    // save/restore, so the rotation does not carry into later drawing.
    painter.translate(target.left() + 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, "前后 AP (mm)");
    painter.restore();

    // The trace and the ellipse are clipped to the plot, so zoomed-in or off-centre data does not
    // spill over the labels.
    painter.setClipRect(plot);
    QPainterPath trajectory;
    for (int i = 0; i < results.sway.size(); ++i) {
        const QPointF point = toPixel(results.sway.ml[i], results.sway.ap[i]);
        if (i == 0)
            trajectory.moveTo(point);
        else
            trajectory.lineTo(point);
    }
    painter.setPen(QPen(QColor(30, 90, 200), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(trajectory);

    const PredictionEllipse& e = results.ellipse95;
    // The ellipse is drawn only when all three optional parameters are present.
    if (e.semiMajor && e.semiMinor && e.angleDeg) {
        const double angle = *e.angleDeg * kPi / 180;
        QPainterPath ellipse;
        // The loop takes kEllipseSegments + 1 points, and the last repeats the first, so the
        // outline closes. Each point is the axis-aligned ellipse point rotated by the angle about
        // the data origin.
        for (int k = 0; k <= kEllipseSegments; ++k) {
            const double t = 2 * kPi * k / kEllipseSegments;
            const double u = *e.semiMajor * std::cos(t);
            const double v = *e.semiMinor * std::sin(t);
            const QPointF point = toPixel(u * std::cos(angle) - v * std::sin(angle),
                                          u * std::sin(angle) + v * std::cos(angle));
            if (k == 0)
                ellipse.moveTo(point);
            else
                ellipse.lineTo(point);
        }
        painter.setPen(QPen(QColor(210, 40, 40), 2));
        painter.drawPath(ellipse);
    }
    // Clipping is switched off so the frame drawn on the plot's own border is not cut.
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(plot);
    painter.restore();
}
