/*
 * Paints a COP line chart into a rectangle. The title takes the top line; the plot rectangle is
 * then sized from the font metrics, so that the value ticks, the rotated value label and the time
 * labels fit around it. toPixel maps the time and value ranges onto that plot, and the grid, ticks
 * and graphs are all placed through it, with each graph first reduced per pixel column by
 * graphPath. The painter's state is saved on entry and restored on every return.
 */
#include "CopChartPainter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "RoundStep.h"

namespace {

const QColor kInk(30, 30, 30);
const QColor kGrid(200, 200, 200);
constexpr double kTickLength = 5;
constexpr int kMostTicks = 5;

QFont titleFont() {
    QFont font("Microsoft YaHei");
    font.setPixelSize(15);
    return font;
}

QFont axisFont() {
    QFont font("Microsoft YaHei");
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    return font;
}

// Round tick values (1, 2, 2.5 or 5 times a power of ten) across range: about one tick per
// room pixels of length, from 2 to kMostTicks.
std::vector<double> ticksOf(const AxisRange& range, double length, double room) {
    const double span = range.upper - range.lower;
    // A zero, negative or non-finite span gets a single tick at lower.
    if (!(span > 0) || !std::isfinite(span)) return {range.lower};
    // Example: 10 s over 700 px with room 70 asks for 700 / 70 = 10 ticks, clamped to 5, so rough
    // = 10 / 5 = 2 s per tick.
    const double rough = span / std::clamp(length / room, 2.0, double(kMostTicks));
    const double step = roundStepAtLeast(rough, {1.0, 2.0, 2.5, 5.0});
    std::vector<double> ticks;
    // Ticks start at the first multiple of step not below lower (lower 0.3 with step 2 gives 2, 4,
    // 6, ...); the tiny tolerance keeps upper as a tick when repeated addition lands just above
    // it, and values that close to zero print as 0.
    for (double v = std::ceil(range.lower / step) * step; v <= range.upper + step * 1e-9; v += step)
        ticks.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    return ticks;
}

QString tickText(double value) { return QString::number(value, 'g', 6); }

// The points of one graph in pixels, at most the lowest and the highest of each pixel column
// (in their order), so that the line keeps its envelope.
QPainterPath graphPath(const QVector<double>& time, const QVector<double>& values,
                       const std::function<QPointF(double, double)>& toPixel) {
    QPainterPath path;
    const int n = std::min(time.size(), values.size());
    int i = 0;
    while (i < n) {
        const QPointF first = toPixel(time[i], values[i]);
        const int column = static_cast<int>(std::floor(first.x()));
        QPointF low = first;
        QPointF high = first;
        int lowIndex = i;
        int highIndex = i;
        int j = i + 1;
        // Points are grouped by the pixel column (the floor of x) they fall in; a run ends at the
        // first point in another column.
        for (; j < n; ++j) {
            const QPointF point = toPixel(time[j], values[j]);
            if (static_cast<int>(std::floor(point.x())) != column) break;
            // In pixels y grows downward, so low is the point with the largest y (the smallest
            // value) and high the one with the smallest y.
            if (point.y() > low.y()) {
                low = point;
                lowIndex = j;
            }
            if (point.y() < high.y()) {
                high = point;
                highIndex = j;
            }
        }
        // The two extremes keep their order in time: y values 50, 40, 60 in one column make high
        // 40 (index 1) and low 60 (index 2), so the path goes to 40 and then to 60.
        const QPointF a = lowIndex <= highIndex ? low : high;
        const QPointF b = lowIndex <= highIndex ? high : low;
        // Later runs join onto the previous one, so the line never breaks between columns.
        if (path.elementCount() == 0)
            path.moveTo(a);
        else
            path.lineTo(a);
        if (b != a) path.lineTo(b);
        i = j;
    }
    return path;
}

}  // namespace

CopChartStyle copPositionChartStyle() {
    return {"足底压力中心(cop)轨迹", "Coordinate(mm)", {{"X", Qt::blue}, {"Y", Qt::red}}};
}

CopChartStyle copSpeedChartStyle() {
    return {"足底压力中心(cop)速度",
            "Speed(cm/s)",
            {{"X", Qt::blue}, {"Y", Qt::red}, {"S", Qt::green}}};
}

void paintCopChart(QPainter& painter, const QRectF& target, const CopChartStyle& style,
                   const ChartSeries& series, const AxisRange& time, const AxisRange& value) {
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setFont(titleFont());
    const double titleHeight = QFontMetricsF(painter.font(), painter.device()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(target.left(), target.top() + 2, target.width(), titleHeight),
                     Qt::AlignCenter, style.title);

    painter.setFont(axisFont());
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double line = metrics.height();
    // A low or narrow chart (a laptop screen) gets fewer ticks, so their values never overlap.
    const double plotTop = target.top() + titleHeight + 8;
    const double plotBottom = target.bottom() - 2 * line - 6;
    // Time ticks get about 70 px each across the width less 80; value ticks get two text lines
    // each across the plot height.
    const std::vector<double> timeTicks = ticksOf(time, target.width() - 80, 70);
    const std::vector<double> valueTicks = ticksOf(value, plotBottom - plotTop, 2 * line);
    double tickWidth = 0;
    for (const double v : valueTicks)
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(tickText(v)));
    // From the left: the rotated value label (one line high), a gap, the widest value tick text,
    // then another gap.
    QRectF plot(target.left() + line + 6 + tickWidth + 4, plotTop, 0, 0);
    // Half of the last time tick's text is kept free on the right, because that text is centred on
    // its tick.
    plot.setRight(target.right() - metrics.horizontalAdvance(tickText(timeTicks.back())) / 2 - 4);
    plot.setBottom(plotBottom);
    // When there is no room to draw, only the white background and the title are painted.
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    const double timeSpan = time.upper - time.lower;
    const double valueSpan = value.upper - value.lower;
    // A range with no span puts every point on the plot's left or bottom edge instead of dividing
    // by zero.
    const auto toPixel = [&](double t, double v) {
        return QPointF(
            plot.left() + (timeSpan > 0 ? (t - time.lower) / timeSpan : 0) * plot.width(),
            plot.bottom() - (valueSpan > 0 ? (v - value.lower) / valueSpan : 0) * plot.height());
    };

    // Grid, ticks and their values.
    QPen grid(kGrid, 0, Qt::DotLine);
    for (const double t : timeTicks) {
        const double x = toPixel(t, value.lower).x();
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(kInk);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() - kTickLength));
        painter.drawText(QRectF(x - 40, plot.bottom() + 2, 80, line),
                         Qt::AlignHCenter | Qt::AlignTop, tickText(t));
    }
    for (const double v : valueTicks) {
        const double y = toPixel(time.lower, v).y();
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kInk);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left() + kTickLength, y));
        painter.drawText(QRectF(plot.left() - tickWidth - 4, y - line / 2, tickWidth, line),
                         Qt::AlignRight | Qt::AlignVCenter, tickText(v));
    }
    painter.setPen(kInk);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawText(QRectF(plot.left(), plot.bottom() + line + 4, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignTop,
                     QCoreApplication::translate("CopChart", "Time(s)"));
    painter.save();
    // After the -90 degree rotation x runs up the plot, so a rectangle from -height/2 to +height/2
    // centres the label on the plot's middle.
    painter.translate(target.left() + 2, plot.center().y());
    painter.rotate(-90);
    // Along the plot's height, in a smaller font where it would not fit (and cut short where
    // even that does not).
    const double labelWidth = metrics.horizontalAdvance(style.valueLabel);
    QString label = style.valueLabel;
    if (labelWidth > plot.height()) {
        QFont smaller = axisFont();
        // The font scales by plot height over label width, never below 8 px: a 130 px label on a
        // 65 px plot gives 13 × 0.5 = 6.5, so 8 px, and elision then cuts whatever still
        // overflows.
        smaller.setPixelSize(std::max(8, int(smaller.pixelSize() * plot.height() / labelWidth)));
        painter.setFont(smaller);
        label = QFontMetricsF(smaller, painter.device())
                    .elidedText(label, Qt::ElideRight, plot.height());
    }
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line),
                     Qt::AlignHCenter | Qt::AlignTop, label);
    painter.restore();

    // The graphs, clipped to the plot.
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Only as many graphs as both the series and the style have are drawn; each graph takes its
    // colour from the style entry at the same index.
    for (int g = 0; g < series.graphs.size() && g < static_cast<int>(style.graphs.size()); ++g) {
        painter.setPen(QPen(style.graphs[static_cast<std::size_t>(g)].colour, 1));
        painter.drawPath(graphPath(series.time, series.graphs[g], toPixel));
    }
    painter.restore();

    // The legend in one row at the top right inside the plot: a line sample and the name of
    // every graph, on white so that it reads over the lines.
    constexpr double kSample = 20;
    double legendWidth = 0;
    for (const ChartGraph& graph : style.graphs)
        legendWidth += kSample + 4 + metrics.horizontalAdvance(graph.name) + 8;
    double x = plot.right() - legendWidth - 4;
    const double y = plot.top() + 2;
    painter.fillRect(QRectF(x - 4, y, legendWidth + 4, line), Qt::white);
    for (const ChartGraph& graph : style.graphs) {
        painter.setPen(QPen(graph.colour, 1));
        painter.drawLine(QPointF(x, y + line / 2), QPointF(x + kSample, y + line / 2));
        x += kSample + 4;
        const double nameWidth = metrics.horizontalAdvance(graph.name);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x, y, nameWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                         graph.name);
        x += nameWidth + 8;
    }
    painter.restore();
}
