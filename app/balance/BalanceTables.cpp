/*
 * Builds and fills the balance view's per-frame zone table: a spanned heading row, a row of column
 * heads, then one row per zone name, the first name standing for the sum. setupFramePressureTable
 * creates every cell once, so fillFramePressureTable only changes cell text and needs the setup to
 * have run first.
 */
#include "BalanceTables.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include "FigureFormat.h"

namespace {

const QColor kInk(11, 11, 11);
constexpr int kRowHeight = 30;
constexpr int kFrameNameWidth = 120;
constexpr int kFirstValueRow = 2;

// Nine names, one per entry of FootZoneKilograms: the sum first, then the eight zones, so the
// table has 2 + 9 = 11 rows.
const QStringList kZoneNames{"合计",    "脚趾区T1", "脚趾区T2",  "跖骨区1",  "跖骨区2",
                             "跖骨区3", "脚跟前侧", "脚后跟区1", "脚后跟区2"};

QTableWidgetItem* centredItem(const QString& text, int pointSize, bool inked) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    QFont font = item->font();
    font.setPointSize(pointSize);
    item->setFont(font);
    if (inked) item->setForeground(kInk);
    return item;
}

// A heading row spanning all columns, a row of column heads, then one named row per value,
// with empty value cells.
void setupTable(QTableWidget* table, const QString& heading, const QStringList& heads,
                const QStringList& names) {
    const int columns = heads.size();
    table->setRowCount(kFirstValueRow + names.size());
    table->setColumnCount(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setStyleSheet("border-color:#ccc;");
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < table->rowCount(); ++row) table->setRowHeight(row, kRowHeight);

    // The heading item spans the full width; only the heading, the heads and the names get kInk,
    // while value cells keep the default colour.
    table->setSpan(0, 0, 1, columns);
    table->setItem(0, 0, centredItem(heading, 11, true));
    for (int c = 0; c < columns; ++c) table->setItem(1, c, centredItem(heads[c], 9, true));
    for (int i = 0; i < names.size(); ++i) {
        table->setItem(kFirstValueRow + i, 0, centredItem(names[i], 9, true));
        // Value cells start empty but exist, so that setValue can write into item(row, column)
        // without creating one.
        for (int c = 1; c < columns; ++c)
            table->setItem(kFirstValueRow + i, c, centredItem(QString(), 9, false));
    }
}

void setValue(QTableWidget* table, int row, int column, double value, FigureUnit unit) {
    table->item(row, column)->setText(formatFigure(value, unit));
}

}  // namespace

void setupFramePressureTable(QTableWidget* table) {
    setupTable(table, "足底压力(Kg)", {"区域", "左足", "右足"}, kZoneNames);
    fitFramePressureColumns(table);
}

void fitFramePressureColumns(QTableWidget* table) {
    // For a table 400 px wide: (400 - 120) / 2 - 5 = 135 px for each foot; the stretched last
    // column takes whatever is left over.
    const int valueWidth = (table->width() - kFrameNameWidth) / 2 - 5;
    table->setColumnWidth(0, kFrameNameWidth);
    table->setColumnWidth(1, valueWidth);
    table->setColumnWidth(2, valueWidth);
}

void fillFramePressureTable(QTableWidget* table, const std::array<FootZoneKilograms, 2>& loads) {
    // Zone row i of a foot's loads goes to table row 2 + i, and the foot goes to column 1 + side.
    for (FootSide side : kFootSides)
        for (int i = 0; i < static_cast<int>(loads[side].size()); ++i)
            setValue(table, kFirstValueRow + i, 1 + side, loads[side][i], FigureUnit::Kilogram);
}
