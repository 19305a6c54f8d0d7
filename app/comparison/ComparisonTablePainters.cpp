/*
 * Paints the report's comparison and Romberg tables with QPainter. Both public functions turn
 * their rows into string lists for paintTextTable, which writes a heading row and then the rows
 * with fixed fonts and colours and a thin rule under each row. The Romberg table first writes a
 * bold caption and a line naming both recordings, then places the table below them. Painter state
 * is saved and restored, and each function returns the height it took from target's top.
 */
#include "ComparisonTablePainters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace {

const QColor kInk(20, 20, 20);
const QColor kRule(190, 190, 190);
const QColor kHeading(38, 41, 74);
const QColor kExceeds(200, 30, 30);

QFont tableFont(int pixels, bool bold = false) {
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A table of text: a bold heading row, then the rows; widths are fractions of the target's.
// Rows whose flag is set are written in red. Returns the height used.
double paintTextTable(QPainter& painter, const QRectF& target, const QStringList& headings,
                      const std::vector<QStringList>& rows, const std::vector<double>& widths,
                      const std::vector<bool>& flagged = {}) {
    painter.save();
    painter.setFont(tableFont(11));
    // Every row, the bold heading included, is one line of the 11-pixel regular font plus 6
    // pixels.
    const double rowHeight = QFontMetricsF(painter.font(), painter.device()).height() + 6;
    double y = target.top();
    const auto writeRow = [&](const QStringList& cells, bool heading, bool red) {
        double x = target.left();
        painter.setFont(tableFont(11, heading));
        // A pen width of 0 draws a cosmetic line one device pixel wide, whatever the painter's
        // scale.
        painter.setPen(QPen(kRule, 0));
        painter.drawLine(QPointF(target.left(), y + rowHeight),
                         QPointF(target.right(), y + rowHeight));
        painter.setPen(heading ? kHeading : red ? kExceeds : kInk);
        for (int c = 0; c < cells.size(); ++c) {
            // widths needs an entry for every cell; each fraction scales target's width, and the
            // text is inset 3 pixels on each side.
            const double width = target.width() * widths[std::size_t(c)];
            painter.drawText(QRectF(x + 3, y, width - 6, rowHeight),
                             (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             cells[c]);
            x += width;
        }
        y += rowHeight;
    };
    writeRow(headings, true, false);
    for (std::size_t r = 0; r < rows.size(); ++r)
        writeRow(rows[r], false, r < flagged.size() && flagged[r]);
    painter.restore();
    // The height is (rows + 1) × rowHeight; for example, 8 figures and a heading at 20 pixels give
    // 180.
    return y - target.top();
}

}  // namespace

double paintComparisonTable(QPainter& painter, const QRectF& target,
                            const std::vector<ComparisonRowText>& rows) {
    std::vector<QStringList> cells;
    std::vector<bool> flagged;
    for (const ComparisonRowText& r : rows) {
        cells.push_back(
            {r.name, r.baseline, r.followUp, r.change, r.changePercent, r.mdc95, r.verdict});
        flagged.push_back(r.exceeds);
    }
    return paintTextTable(painter, target,
                          {"参数", "基线 均值 ± SD", "复测", "变化", "变化 %", "MDC95", "判定"},
                          cells, {0.24, 0.18, 0.1, 0.1, 0.11, 0.1, 0.17}, flagged);
}

double paintRombergTable(QPainter& painter, const QRectF& target, const RombergOfDay& day) {
    painter.save();
    painter.setFont(tableFont(11, true));
    painter.setPen(kHeading);
    const double line = QFontMetricsF(painter.font(), painter.device()).height();
    painter.drawText(QRectF(target.left(), target.top(), target.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QString("Romberg 商（闭眼 / 睁眼）%1").arg(day.day));
    painter.setFont(tableFont(10));
    painter.setPen(kInk);
    painter.drawText(QRectF(target.left(), target.top() + line + 2, target.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     measurementText(day.open.row) + "    " + measurementText(day.closed.row));
    painter.restore();
    std::vector<QStringList> cells;
    for (const RombergRowText& r : rombergRowTexts(day))
        cells.push_back({r.name, r.open, r.closed, r.quotient});
    // Both caption lines are measured with the bold 11-pixel font, the 10-pixel second line too.
    // The table starts 2 line heights plus 6 pixels below target's top, which leaves 2 pixels
    // after the caption and 4 after the recordings line.
    const double top = 2 * line + 6;
    return top + paintTextTable(painter, target.adjusted(0, top, 0, 0),
                                {"参数", "睁眼", "闭眼", "闭眼 / 睁眼"}, cells,
                                {0.4, 0.2, 0.2, 0.2});
}
