/*
 * Paints grouped bar charts, horizontal or vertical, into a rectangle, and builds the two
 * static-analysis charts on top of them. paintZoneLoadChart and paintPressureChart only fill a
 * BarChart with category names, one BarSet per foot and layout options, then hand it to
 * paintBarChart. That function first paints the legend and takes its height off the top. It then
 * picks the value axis from the longest bar through valueAxisFor and shrinks the plot for the tick
 * and category labels. Last it draws the axes, ticks, category names, bars and, when they fit, the
 * value labels, all between save and restore.
 */
#include "StaticBarCharts.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "FigureFormat.h"
#include "RoundStep.h"

namespace {

constexpr double kLabelRoom = 1.25;  // the value axis reaches this far beyond the longest bar
const QColor kAxisInk(90, 90, 90);

// One legend entry and its bars. A category with no entry in values is drawn as a zero-length bar.
struct BarSet {
    QString name;
    QColor colour;
    std::vector<double> values;  // one per category
};

struct BarChart {
    QStringList categories;  // along the category axis, from the axis' origin
    std::vector<BarSet> sets;
    bool horizontal = false;
    double barShare = 0.6;  // of a category's room taken by its bars together
    int valueLabelPixels = 11;
};

// The size is set in pixels, so label heights match the pixel layout whatever the device
// resolution.
QFont chartFont(int pixelSize) {
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(pixelSize);
    return font;
}

// The value axis: from 0 to a round number beyond the longest bar with room for its label,
// in about four round steps (1, 2 or 5 times a power of ten).
struct ValueAxis {
    double upper = 1;
    double step = 1;
};

// Example: a longest value of 230 gives a reach of 287.5, and a wanted step of about 71.9. With a
// step of 100, upper becomes ceil(2.875) × 100 = 300. Values that are all zero still give a reach
// of 1.25, not zero.
ValueAxis valueAxisFor(double longest) {
    const double reach = std::max(longest, 1.0) * kLabelRoom;
    const double step = roundStepAtLeast(reach / 4);
    return {std::ceil(reach / step) * step, step};
}

// One decimal is shown only when the step is below 1, so a step of 0.5 reads "0.5" and whole steps
// show no decimals.
QString tickText(double value, double step) {
    return QString::number(value, 'f', step < 1 ? 1 : 0);
}

// The legend's markers and names in one row, centred at the top of area; returns its height.
int paintLegend(QPainter& painter, const QRect& area, const BarChart& chart) {
    const QFontMetrics metrics = painter.fontMetrics();
    // The marker is two thirds of the font ascent, and never under 6 px.
    const int marker = std::max(6, metrics.ascent() * 2 / 3);
    // The first pass measures the whole row so it can be centred. Each entry is a marker, 4 px,
    // its name and 12 px before the next entry, and the second pass must advance x by the same
    // amounts.
    int width = 0;
    for (const BarSet& set : chart.sets)
        width += marker + 4 + metrics.horizontalAdvance(set.name) + 12;
    int x = area.center().x() - width / 2;
    const int y = area.top() + 2;
    for (const BarSet& set : chart.sets) {
        painter.fillRect(QRect(x, y + (metrics.height() - marker) / 2, marker, marker), set.colour);
        x += marker + 4;
        const int textWidth = metrics.horizontalAdvance(set.name);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         set.name);
        x += textWidth + 12;
    }
    // The height counts the row, its 2 px offset from the top and 4 px of space below it.
    return metrics.height() + 6;
}

void paintBarChart(QPainter& painter, const QRect& target, const BarChart& chart) {
    // A target under 40 px on either side is left untouched, not even cleared.
    if (target.width() < 40 || target.height() < 40) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(target, Qt::white);
    painter.setFont(chartFont(11));
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect inner = target.adjusted(4, 2, -4, -4);
    // The legend is painted before the plot is laid out, because its height decides where the plot
    // starts.
    const int legendHeight = paintLegend(painter, inner, chart);

    // longest starts at 0, so negative values never stretch the axis.
    double longest = 0;
    for (const BarSet& set : chart.sets)
        for (const double value : set.values) longest = std::max(longest, value);
    const ValueAxis axis = valueAxisFor(longest);
    // Rounding guards against upper / step falling just short of a whole number in floating point.
    // With 300 and 100 this gives three steps and four tick labels.
    const int tickCount = static_cast<int>(std::round(axis.upper / axis.step));
    int categoryRoom = 0;
    for (const QString& category : chart.categories)
        categoryRoom = std::max(categoryRoom, metrics.horizontalAdvance(category));
    // The upper tick's text is taken as the widest tick text.
    const int valueRoom = metrics.horizontalAdvance(tickText(axis.upper, axis.step));
    const int labelHeight = metrics.height();

    // The plot area: room for the category names and the tick values beside and below it.
    QRect plot = inner.adjusted(0, legendHeight + 4, -valueRoom / 2 - 2, 0);
    // A horizontal chart puts category names on the left and tick labels below. A vertical chart
    // puts tick labels on the left and category names below, and keeps half a label height free on
    // top so the highest tick text, centred on the top edge, is not cut. The half label kept free
    // on the right serves the same purpose for the last horizontal tick.
    if (chart.horizontal)
        plot.adjust(categoryRoom + 8, 0, 0, -labelHeight - 6);
    else
        plot.adjust(valueRoom + 8, labelHeight / 2, 0, -labelHeight - 6);
    // A plot this small leaves no room for bars. restore is called here so that the earlier save
    // stays balanced.
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    const double valueLength = chart.horizontal ? plot.width() : plot.height();
    // Maps a value to pixels from the origin along the value axis. A value equal to upper reaches
    // the far edge of the plot.
    const auto along = [&](double value) { return value / axis.upper * valueLength; };

    // Axis lines and tick values.
    painter.setPen(kAxisInk);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (int i = 0; i <= tickCount; ++i) {
        const double value = i * axis.step;
        const QString text = tickText(value, axis.step);
        const int width = metrics.horizontalAdvance(text);
        if (chart.horizontal) {
            const int x = plot.left() + qRound(along(value));
            painter.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
            painter.drawText(QRect(x - width / 2, plot.bottom() + 5, width, labelHeight),
                             Qt::AlignCenter, text);
        } else {
            const int y = plot.bottom() - qRound(along(value));
            painter.drawLine(plot.left() - 3, y, plot.left(), y);
            painter.drawText(
                QRect(plot.left() - 6 - width, y - labelHeight / 2, width, labelHeight),
                Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

    // Bars by category from the axis' origin, the sets side by side in order.
    const int categories = chart.categories.size();
    const int sets = static_cast<int>(chart.sets.size());
    const double band = (chart.horizontal ? plot.height() : plot.width()) / double(categories);
    // Example: a 40 px band with barShare 0.6 and two sets gives bars 12 px thick.
    const double thickness = band * chart.barShare / std::max(1, sets);
    QFont valueFont = chartFont(chart.valueLabelPixels);
    // All bars share one thickness, so this single test decides for the whole chart whether value
    // labels are drawn.
    const bool valuesFit = thickness >= chart.valueLabelPixels;
    for (int c = 0; c < categories; ++c) {
        // Centres the group of bars in its band, leaving (1 - barShare) / 2 of the band empty on
        // each side.
        const double bandStart = c * band + band * (1 - chart.barShare) / 2;
        painter.setPen(Qt::black);
        // The font is reset for each category, because the value labels below switch it to
        // valueFont.
        painter.setFont(chartFont(11));
        if (chart.horizontal) {
            // Horizontal categories count upward from the bottom edge, so category 0 is the
            // lowest.
            const double centre = plot.bottom() - (c + 0.5) * band;
            painter.drawText(
                QRectF(inner.left(), centre - labelHeight / 2.0, categoryRoom + 2, labelHeight),
                Qt::AlignRight | Qt::AlignVCenter, chart.categories[c]);
        } else {
            const double centre = plot.left() + (c + 0.5) * band;
            painter.drawText(QRectF(centre - band / 2, plot.bottom() + 5, band, labelHeight),
                             Qt::AlignCenter, chart.categories[c]);
        }
        painter.setFont(valueFont);
        const QFontMetrics valueMetrics = painter.fontMetrics();
        for (int s = 0; s < sets; ++s) {
            const BarSet& set = chart.sets[static_cast<std::size_t>(s)];
            const double value = c < static_cast<int>(set.values.size()) ? set.values[c] : 0;
            const double length = along(value);
            const double offset = bandStart + s * thickness;
            const QRectF bar =
                chart.horizontal
                    ? QRectF(plot.left() + 1, plot.bottom() - offset - thickness, length, thickness)
                    : QRectF(plot.left() + offset, plot.bottom() - length, thickness, length);
            painter.fillRect(bar, set.colour);
            if (!valuesFit) continue;
            const QString text = formatFigure(value, FigureUnit::RawLoad);
            const int width = valueMetrics.horizontalAdvance(text);
            const QRectF label =
                chart.horizontal
                    ? QRectF(bar.right() + 3, bar.center().y() - valueMetrics.height() / 2.0, width,
                             valueMetrics.height())
                    : QRectF(bar.center().x() - width / 2.0, bar.top() - valueMetrics.height() - 1,
                             width, valueMetrics.height());
            // TextDontClip lets a label run past its measured box rather than be cut.
            painter.drawText(label, Qt::AlignCenter | Qt::TextDontClip, text);
        }
    }
    painter.restore();
}

}  // namespace

void paintZoneLoadChart(QPainter& painter, const QRect& target, const StaticAnalysis& analysis,
                        const QColor& leftColor, const QColor& rightColor) {
    BarChart chart;
    // The names are in zone order, so entry i of each foot's zones vector lands on the i-th name.
    chart.categories = QStringList{"一区", "二区", "三区", "四区", "五区", "六区", "七区", "八区"};
    chart.sets = {{"左足", leftColor, analysis.feet[kLeftFoot].zones},
                  {"右足", rightColor, analysis.feet[kRightFoot].zones}};
    chart.horizontal = true;
    // Sixteen bars in a small chart: bars as thick as the category allows.
    chart.barShare = 0.95;
    // Labels of 9 px let the values show on thinner bars than the default 11 px would.
    chart.valueLabelPixels = 9;
    paintBarChart(painter, target, chart);
}

void paintPressureChart(QPainter& painter, const QRect& target, const StaticAnalysis& analysis,
                        const QColor& leftColor, const QColor& rightColor) {
    const auto pair = [](const FootRecord& foot) {
        // maxPressure is widened to double so both figures fit in one vector, the average first to
        // match the category order.
        return std::vector<double>{foot.averagePressure, static_cast<double>(foot.maxPressure)};
    };
    BarChart chart;
    chart.categories = QStringList{"平均压力", "最大压力"};
    chart.sets = {{"左足", leftColor, pair(analysis.feet[kLeftFoot])},
                  {"右足", rightColor, pair(analysis.feet[kRightFoot])}};
    // This chart keeps the vertical layout and the default bar share and label size.
    paintBarChart(painter, target, chart);
}
