// The rows of the recordings list: each shows its record in two lines within the name column
// — the subject and the condition, then the start, the duration and the missed frames (a file
// without a row: "未关联" and its file name) — so the list reads in a narrow side panel.
// Every row keeps the file name as its text and the absolute path in the hidden column.
#pragma once

#include <QIcon>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <vector>

#include "RecordingCatalog.h"

// Column 2's item data: the two lines, the entry's index in the catalog, whether it has no row.
constexpr int kHeadlineRole = Qt::UserRole;
constexpr int kDetailsRole = Qt::UserRole + 1;
constexpr int kCatalogIndexRole = Qt::UserRole + 2;
constexpr int kUnassignedRole = Qt::UserRole + 3;

// Paints the two lines of column 2; the first in the item's own font and colour (the open
// row's bold green), the second smaller and grey ("未关联" in orange).
class RecordingRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Empties the tree and lists catalog with its last entry on top; column 1 shows idleIcon.
void fillRecordingRows(QTreeWidget* tree, const std::vector<CatalogEntry>& catalog,
                       const QIcon& idleIcon);

// Hides the rows filter leaves out and numbers the others 1, 2, ... from the top.
void filterRecordingRows(QTreeWidget* tree, const std::vector<CatalogEntry>& catalog,
                         const CatalogFilter& filter);

// The catalog entry of the tree's current row, null when there is none.
const CatalogEntry* currentCatalogEntry(const QTreeWidget* tree,
                                        const std::vector<CatalogEntry>& catalog);
