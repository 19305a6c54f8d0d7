/*
 * Paints the foot table and the zone table, each as a bold title row followed by text rows sized
 * to fit the target. Both tables set row height and text size with rowMetrics, draw the title with
 * paintTitle and the body with paintRows, and bracket the work with save and restore. A missing
 * value shows as a dash.
 */
#include "UnitTables.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "FigureFormat.h"

namespace {

const QColor kRuleColour(200, 200, 200);
const QColor kWarningColour(200, 0, 0);
const QStringList kZoneNames{"一区", "二区", "三区", "四区", "五区", "六区", "七区", "八区"};
const QString kNone = QStringLiteral("—");

QFont tableFont(int pixels, bool bold = false) {
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Row height and text size for rows in target: 18 px rows with 12 px text when they fit.
struct RowMetrics {
    int height;
    int textPixels;
};
// Rows share the target's height, kept between 10 and 18 px, with text two thirds of that but at
// least 8 px. For example, 140 px for 7 rows gives 20, clamped to 18 with 12 px text; 80 px for 10
// rows gives 8, raised to 10 with 8 px text.
RowMetrics rowMetrics(const QRect& target, int rows) {
    const int height = std::clamp(target.height() / rows, 10, 18);
    return {height, std::max(8, height * 2 / 3)};
}

// The title row: title on the left, the "未标定" mark after it, note on the right in its colour.
void paintTitle(QPainter& painter, const QRect& row, const QString& title, bool calibrated,
                int textPixels, const QString& note = QString(), bool noteIsWarning = false) {
    painter.setFont(tableFont(textPixels, true));
    painter.setPen(Qt::black);
    // The title's width is measured in the bold font, plus a space, before the font switches back,
    // so the mark starts just after the title.
    const int titleWidth = painter.fontMetrics().horizontalAdvance(title + " ");
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(tableFont(textPixels));
    if (!calibrated) {
        painter.setPen(kWarningColour);
        painter.drawText(row.adjusted(titleWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         units::uncalibratedText());
    }
    if (!note.isEmpty()) {
        painter.setPen(noteIsWarning ? kWarningColour : QColor(Qt::black));
        // The note is right-aligned across the whole row, independent of where the title ends.
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, note);
    }
}

// Rows of texts below the title row, the first column left-aligned and named, the others
// right-aligned in the widths given (fractions of the target's width), with a rule under each.
void paintRows(QPainter& painter, const QRect& target, int top, int rowHeight, int textPixels,
               const std::vector<QStringList>& rows, const std::vector<double>& widths) {
    painter.setFont(tableFont(textPixels));
    for (const QStringList& cells : rows) {
        int left = target.left();
        // Texts beyond the widths given are not drawn, and widths beyond the texts stay blank.
        for (int c = 0; c < cells.size() && c < static_cast<int>(widths.size()); ++c) {
            const int width = static_cast<int>(target.width() * widths[c]);
            // Each cell is 4 px narrower than its column, leaving a gap between a right-aligned
            // figure and the next column.
            const QRect cell(left, top, width - 4, rowHeight);
            // The pen is reset for every cell because the rule drawn after each row leaves it
            // grey.
            painter.setPen(Qt::black);
            painter.drawText(cell, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             cells[c]);
            left += width;
        }
        top += rowHeight;
        painter.setPen(kRuleColour);
        painter.drawLine(target.left(), top - 1, target.right(), top - 1);
    }
}

}  // namespace

void paintFootUnitsTable(QPainter& painter, const QRect& target, const UnitFigures& figures) {
    const RowMetrics metrics = rowMetrics(target, kFootUnitsRows);
    const auto& feet = figures.statics.feet;
    // both applies one formatter to the left foot and then the right, matching the "左足", "右足"
    // header.
    const auto both = [&feet](auto text) {
        return QStringList{text(feet[kLeftFoot]), text(feet[kRightFoot])};
    };
    // with turns a unit and a pointer to a FootUnits member into such a formatter.
    const auto with = [](FigureUnit unit, double FootUnits::*figure) {
        return [unit, figure](const FootUnits& foot) {
            return formatFigureWithUnit(foot.*figure, unit);
        };
    };
    // A header row and five figure rows, which with the title make kFootUnitsRows.
    const std::vector<QStringList> rows{
        QStringList{QString()} + QStringList{"左足", "右足"},
        QStringList{"力"} + both(with(FigureUnit::Newton, &FootUnits::forceN)),
        QStringList{"体重占比"} + both([](const FootUnits& foot) {
            return foot.bodyWeightPercent ? formatFigureWithUnit(*foot.bodyWeightPercent,
                                                                 FigureUnit::BodyWeightPercent)
                                          : kNone;
        }),
        QStringList{"峰值压力"} + both(with(FigureUnit::Kilopascal, &FootUnits::peakPressureKpa)),
        QStringList{"平均压力"} + both(with(FigureUnit::Kilopascal, &FootUnits::meanPressureKpa)),
        QStringList{"接触面积"} +
            both(with(FigureUnit::SquareCentimetre, &FootUnits::contactAreaCm2)),
    };
    painter.save();
    const QRect title(target.left(), target.top(), target.width(), metrics.height);
    const QString check = figures.bodyWeight ? bodyWeightText(*figures.bodyWeight) : QString();
    // The check is drawn red only when it is present and outside the plausible range.
    paintTitle(painter, title, "物理量", figures.statics.calibrated, metrics.textPixels, check,
               figures.bodyWeight && !figures.bodyWeight->plausible());
    paintRows(painter, target, title.bottom() + 1, metrics.height, metrics.textPixels, rows,
              {0.3, 0.35, 0.35});
    painter.restore();
}

void paintZoneUnitsTable(QPainter& painter, const QRect& target, const StaticUnits& units) {
    const RowMetrics metrics = rowMetrics(target, kZoneUnitsRows);
    // A header row and eight zone rows, which with the title make kZoneUnitsRows.
    std::vector<QStringList> rows{{QString(), "左足 N", "%", "右足 N", "%"}};
    for (int zone = 0; zone < kZoneNames.size(); ++zone) {
        QStringList row{kZoneNames[zone]};
        for (const FootUnits& foot : units.feet) {
            // A foot whose zoneLoadsN is empty shows dashes in both its columns. zoneSharesPercent
            // holds as many entries as zoneLoadsN, so the same test covers it.
            const bool known = static_cast<int>(foot.zoneLoadsN.size()) > zone;
            row << (known ? formatFigure(foot.zoneLoadsN[zone], FigureUnit::Newton) : kNone)
                << (known ? formatFigure(foot.zoneSharesPercent[zone], FigureUnit::Percent)
                          : kNone);
        }
        rows.push_back(row);
    }
    painter.save();
    const QRect title(target.left(), target.top(), target.width(), metrics.height);
    paintTitle(painter, title, "区域受力", units.calibrated, metrics.textPixels);
    paintRows(painter, target, title.bottom() + 1, metrics.height, metrics.textPixels, rows,
              {0.16, 0.24, 0.18, 0.24, 0.18});
    painter.restore();
}
