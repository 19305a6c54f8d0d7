/*
 * Paints a two-column table into a target rectangle: a heading row across the full width, a row of
 * column heads, then one row per parameter. Rows share the target's height and are at most
 * kMostRowHeight tall. Every cell is outlined in the rule colour with its text centred in ink. The
 * painter's state is saved and restored, so the caller's pen, brush and font survive.
 */
#include "ParameterTablePainter.h"

#include <QPainter>
#include <algorithm>

namespace {

const QColor kInk(11, 11, 11);
const QColor kRule(170, 170, 170);
constexpr int kMostRowHeight = 30;

QFont tableFont(int pixelSize) {
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

void paintParameterTable(QPainter& painter, const QRect& target,
                         const std::vector<ParameterRow>& rows) {
    // The two extra rows are the heading and the column heads; 5 parameters and a 210-pixel target
    // give rowCount 7 and rowHeight min(30, 30) = 30.
    const int rowCount = static_cast<int>(rows.size()) + 2;
    const int rowHeight = std::min(kMostRowHeight, target.height() / rowCount);
    // Below 8-pixel rows or 40 pixels of width nothing is painted, not even the white background.
    if (rowHeight < 8 || target.width() < 40) return;
    painter.save();
    // Only the height the rows use is filled; target area below the last row keeps whatever was
    // there.
    painter.fillRect(QRect(target.topLeft(), QSize(target.width(), rowHeight * rowCount)),
                     Qt::white);
    // The name column takes 11/20 of the width: for 400 pixels nameWidth is 220, and the value
    // cell runs from 220 to the right edge.
    const int nameWidth = target.width() * 11 / 20;
    const auto rowBox = [&](int row) {
        return QRect(target.left(), target.top() + row * rowHeight, target.width(), rowHeight);
    };
    const auto nameCell = [&](int row) {
        return rowBox(row).adjusted(0, 0, nameWidth - target.width(), 0);
    };
    const auto valueCell = [&](int row) { return rowBox(row).adjusted(nameWidth, 0, 0, 0); };
    const auto write = [&](const QRect& box, const QString& text, int pixels) {
        painter.setFont(tableFont(pixels));
        painter.setPen(kRule);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));  // inside the box: the target's too
        painter.setPen(kInk);
        painter.drawText(box, Qt::AlignCenter, text);
    };
    // 11 and 9 points on a 96 dpi screen, smaller when the rows are low.
    const int headingPixels = std::min(15, rowHeight - 4);
    // With 12-pixel rows both heading and text come out at 8 pixels.
    const int textPixels = std::min(12, rowHeight - 4);
    write(rowBox(0), parameterTableHeading(), headingPixels);
    write(nameCell(1), parameterNameHead(), textPixels);
    write(valueCell(1), parameterValueHead(), textPixels);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        write(nameCell(i + 2), rows[static_cast<std::size_t>(i)].name, textPixels);
        write(valueCell(i + 2), rows[static_cast<std::size_t>(i)].value, textPixels);
    }
    painter.restore();
}
