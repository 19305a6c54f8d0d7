/*
 * Shows a posturography outcome as a tree of measures grouped under bold headers, and Romberg
 * quotients in a second tree, and reports edits of the low-pass spin box through a signal. The
 * constructor sets the spin box, then blanks both displays through the same showOutcome and
 * showRomberg paths that later updates take. Each of these clears its tree before refilling it, so
 * a repeated call replaces the content instead of appending to it.
 */
#include "StandardMeasuresPage.h"

#include <QTreeWidgetItem>

#include "ComparisonTexts.h"
#include "MeasureTexts.h"
#include "ui_StandardMeasuresPage.h"

StandardMeasuresPage::StandardMeasuresPage(double lowpassHz, QWidget* parent)
    : QWidget(parent), ui_(new Ui::StandardMeasuresPage) {
    ui_->setupUi(this);
    ui_->spinLowpass->setValue(lowpassHz);
    // editingFinished fires when the user commits a value, so a recomputation runs once per edit
    // rather than on every step of the spin box.
    connect(ui_->spinLowpass, &QDoubleSpinBox::editingFinished, this,
            [this] { emit lowpassChanged(ui_->spinLowpass->value()); });
    showOutcome({});
    showRomberg(std::nullopt);
}

StandardMeasuresPage::~StandardMeasuresPage() { delete ui_; }

double StandardMeasuresPage::lowpassHz() const { return ui_->spinLowpass->value(); }

void StandardMeasuresPage::showOutcome(const PosturographyOutcome& outcome) {
    QTreeWidget* tree = ui_->treeMeasures;
    tree->clear();
    // Without results the reason text takes the pre-processing label and the warning is cleared,
    // so no warning from an earlier outcome stays on screen.
    if (!outcome.results) {
        ui_->labelPreprocessing->setText(QString::fromUtf8(outcome.reasonChinese));
        ui_->labelWarning->clear();
        return;
    }
    ui_->labelPreprocessing->setText(preprocessingLine(*outcome.results));
    ui_->labelWarning->setText(protocolWarning(*outcome.results));
    QTreeWidgetItem* group = nullptr;
    for (const MeasureRow& row : measureRows(*outcome.results)) {
        // A header is made whenever the group name differs from the previous row's, so rows of one
        // group must come consecutively or that group gets a second header.
        if (!group || group->text(0) != row.group) {
            group = new QTreeWidgetItem(tree, {row.group});
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, {row.name, row.value});
        item->setToolTip(0, row.definition);
        item->setToolTip(1, row.definition);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    tree->resizeColumnToContents(0);
}

void StandardMeasuresPage::showRomberg(const std::optional<RombergOfDay>& romberg) {
    QTreeWidget* tree = ui_->treeRomberg;
    tree->clear();
    // The tree and its caption hide together when there is no pair, and show again as soon as one
    // is passed.
    tree->setVisible(romberg.has_value());
    ui_->labelRomberg->setVisible(romberg.has_value());
    if (!romberg) return;
    ui_->labelRomberg->setText(QString("Romberg 商（闭眼 / 睁眼，%1）：%2；%3")
                                   .arg(romberg->day, measurementText(romberg->open.row),
                                        measurementText(romberg->closed.row)));
    for (const RombergRowText& row : rombergRowTexts(*romberg)) {
        auto* item = new QTreeWidgetItem(tree, {row.name, row.open, row.closed, row.quotient});
        // Columns 1 to 3 hold the open, closed and quotient figures and are right-aligned; the
        // name column stays left.
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < 4; ++column) tree->resizeColumnToContents(column);
}
