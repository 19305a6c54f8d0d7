/*
 * Fills a QTreeWidget with one row per catalog entry and paints the name column as two lines of
 * text. fillRecordingRows stores each row's headline, details, catalog index and unassigned flag
 * as item data on column 2. RecordingRowDelegate reads those roles to draw and size the cell.
 * filterRecordingRows and currentCatalogEntry use the stored index to get back to the catalog
 * vector. That index is only meaningful against the same vector that was passed to
 * fillRecordingRows, so the tree must be refilled whenever the catalog changes.
 */
#include "RecordingRows.h"

#include <QApplication>
#include <QPainter>

#include "FileListTree.h"

namespace {

// The column that holds the item-data roles; it must be the column the delegate is installed on.
constexpr int kNameColumn = 2;
// Pixel inset on every side of the cell; sizeHint adds it twice to the height so that paint's
// shrunken area still holds both lines.
constexpr int kPadding = 3;

// The second line's font is the base font at 85% of its point size and never bold, so a bold open
// row bolds only its headline. For example, 10 pt becomes 8.5 pt.
QFont detailsFont(const QFont& base) {
    QFont font = base;
    font.setWeight(QFont::Normal);
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

}  // namespace

void RecordingRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem look = option;
    initStyleOption(&look, index);
    // initStyleOption filled text from the display role (the file name). Clearing it lets the
    // style draw the background, selection and focus without that name, since the name column
    // shows the two lines instead.
    look.text.clear();  // the background, selection and focus only
    const QWidget* widget = option.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &look, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QString headline = index.data(kHeadlineRole).toString();
    const QString details = index.data(kDetailsRole).toString();
    const bool unassigned = index.data(kUnassignedRole).toBool();
    const QRect area = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QFont headFont = look.font;
    const QFont smallFont = detailsFont(look.font);
    const int headHeight = QFontMetrics(headFont).height();

    painter->save();
    // Colour precedence, where later assignments win: palette text, then the item's foreground
    // role, then orange for a row without a measurement, then highlighted text when selected.
    QColor headColour = look.palette.color(QPalette::Text);
    if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.isValid())
        headColour = foreground.value<QBrush>().color();
    if (unassigned) headColour = QColor(200, 110, 0);
    if (selected) headColour = look.palette.color(QPalette::HighlightedText);
    painter->setFont(headFont);
    painter->setPen(headColour);
    const QRect headRect(area.left(), area.top(), area.width(), headHeight);
    painter->drawText(headRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(headFont).elidedText(headline, Qt::ElideRight, area.width()));
    painter->setFont(smallFont);
    painter->setPen(selected ? look.palette.color(QPalette::HighlightedText)
                             : QColor(110, 110, 110));
    // The details line starts one pixel below the headline rectangle's bottom; sizeHint counts
    // that pixel as its trailing + 1.
    const QRect detailsRect(area.left(), headRect.bottom() + 1, area.width(),
                            QFontMetrics(smallFont).height());
    painter->drawText(detailsRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(smallFont).elidedText(details, Qt::ElideRight, area.width()));
    // Restores the font and pen, so the painter is handed back as it came.
    painter->restore();
}

QSize RecordingRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QStyleOptionViewItem look = option;
    initStyleOption(&look, index);
    // Headline line + details line + padding above and below + the one-pixel gap. For example, 16
    // + 14 + 2·3 + 1 = 37 px. The width comes from the base class.
    const int height = QFontMetrics(look.font).height() +
                       QFontMetrics(detailsFont(look.font)).height() + 2 * kPadding + 1;
    return {QStyledItemDelegate::sizeHint(option, index).width(), height};
}

void fillRecordingRows(QTreeWidget* tree, const std::vector<CatalogEntry>& catalog,
                       const QIcon& idleIcon) {
    // clear deletes the previous items, so no stale catalog index survives from an older vector.
    tree->clear();
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const CatalogEntry& entry = catalog[i];
        const CatalogRowText text = catalogRowText(entry);
        // Columns 0 and 1 start empty: filterRecordingRows writes the numbers into column 0, and
        // column 1 gets only the icon. Column 4 keeps the absolute path.
        auto* item = new QTreeWidgetItem(QStringList{QString(), QString(), entry.file.name,
                                                     entry.file.sizeText, entry.file.absolutePath});
        item->setIcon(1, idleIcon);
        item->setData(kNameColumn, kHeadlineRole, text.headline);
        item->setData(kNameColumn, kDetailsRole, text.details);
        // Stored as int and read back with toUInt by the functions below.
        item->setData(kNameColumn, kCatalogIndexRole, int(i));
        item->setData(kNameColumn, kUnassignedRole, !entry.measurement.has_value());
        for (int column : {0, 1, 2, 3}) item->setToolTip(column, text.toolTip);
        for (int column : {0, 1}) item->setTextAlignment(column, Qt::AlignCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // Each row is inserted at position 0, which reverses the order: catalog [a, b, c] is shown
        // top-down as c, b, a.
        tree->insertTopLevelItem(0, item);
    }
}

void filterRecordingRows(QTreeWidget* tree, const std::vector<CatalogEntry>& catalog,
                         const CatalogFilter& filter) {
    int shown = 0;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = tree->topLevelItem(row);
        // A row whose stored index is outside the vector counts as not matching and is hidden.
        const std::size_t index = item->data(kNameColumn, kCatalogIndexRole).toUInt();
        const bool matches = index < catalog.size() && catalogEntryMatches(catalog[index], filter);
        item->setHidden(!matches);
        // Only visible rows are numbered, top-down from 1. For example, matches at rows 0 and 2
        // with none at row 1 show "1", "", "2".
        item->setText(0, matches ? QString::number(++shown) : QString());
    }
}

const CatalogEntry* currentCatalogEntry(const QTreeWidget* tree,
                                        const std::vector<CatalogEntry>& catalog) {
    const QTreeWidgetItem* item = tree->currentItem();
    if (!item) return nullptr;
    const std::size_t index = item->data(kNameColumn, kCatalogIndexRole).toUInt();
    // The pointer points into catalog and holds only as long as that vector is neither replaced
    // nor reallocated.
    return index < catalog.size() ? &catalog[index] : nullptr;
}
