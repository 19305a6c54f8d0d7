/*
 * Runs the comparison page, where the loaded measurements fill a checkable baseline list and a
 * follow-up combo box with the same texts at the same indexes. Any change of either recomputes the
 * comparison, refills the figure and Romberg tables and announces the result. Each rowsRead from
 * the loader relists the measurements with nothing chosen, and finished applies the default
 * choice. The choosing_ flag holds back the per-item signals while the selectors are filled or set
 * from code, so each such pass compares once, at its end.
 */
#include "ComparisonPage.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "ComparisonTexts.h"
#include "Mdc.h"
#include "RecordingCatalog.h"
#include "ui_ComparisonPage.h"

namespace {

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

void fitColumns(QTableWidget* table) {
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    // Rows are one font line plus 8 pixels, and fitHeight sizes the table from this default
    // section size.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
}

// The table grows up to the height of its rows, so that every row shows without scrolling
// where there is room; on a small window it scrolls from leastRows on.
void fitHeight(QTableWidget* table, int leastRows) {
    const auto heightOf = [table](int rows) {
        return table->horizontalHeader()->sizeHint().height() +
               rows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth();
    };
    // Example: with a 20-pixel header, 24-pixel rows and a 1-pixel frame, three rows give a
    // minimum of 20 + 72 + 2 = 94 pixels, and a table of 8 rows may grow to 20 + 192 + 2 = 214.
    table->setMinimumHeight(heightOf(leastRows));
    table->setMaximumHeight(heightOf(std::max(leastRows, table->rowCount())));
}

}  // namespace

ComparisonPage::ComparisonPage(const HistoryLoader& loader, QWidget* parent)
    : QWidget(parent), ui_(new Ui::ComparisonPage), loader_(loader) {
    ui_->setupUi(this);
    fitColumns(ui_->tableComparison);
    fitColumns(ui_->tableRomberg);
    // The row count is set before fitHeight, so the still empty table already reserves room for
    // every figure.
    ui_->tableComparison->setRowCount(int(kFigureCount));
    fitHeight(ui_->tableComparison, 3);
    connect(ui_->listBaseline, &QListWidget::itemChanged, this, [this] {
        if (!choosing_) compare();
    });
    connect(ui_->comboFollowUp, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!choosing_) compare();
    });
    connect(ui_->pushButtonComparisonReport, &QPushButton::clicked, this, [this] {
        // The button is also disabled without a comparison, but the signal is emitted only with
        // one.
        if (comparison_) emit reportRequested();
    });
    connect(&loader_, &HistoryLoader::rowsRead, this, &ComparisonPage::listMeasurements);
    // Once every figure is computed, the default choice replaces whatever the user had checked.
    connect(&loader_, &HistoryLoader::finished, this,
            [this] { choose(defaultComparisonChoice(loader_.history().entries)); });
    listMeasurements();
}

ComparisonPage::~ComparisonPage() { delete ui_; }

void ComparisonPage::listMeasurements() {
    choosing_ = true;
    // Clearing and refilling drop the previous choice: every item starts unchecked, and the combo
    // box makes its first added item current.
    ui_->listBaseline->clear();
    ui_->comboFollowUp->clear();
    for (const HistoryEntry& entry : loader_.history().entries) {
        const QString text = measureModeText(entry.row.mode) + " " + measurementTimeText(entry.row);
        auto* item = new QListWidgetItem(text, ui_->listBaseline);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // List and combo positions equal entry indexes, which choice() and choose() rely on; the
        // tooltip shows the recording's path.
        item->setToolTip(entry.path);
        ui_->comboFollowUp->addItem(text);
    }
    choosing_ = false;
    compare();
}

void ComparisonPage::choose(const ComparisonChoice& choice) {
    choosing_ = true;
    for (int i = 0; i < ui_->listBaseline->count(); ++i) {
        const bool chosen = std::find(choice.baseline.begin(), choice.baseline.end(),
                                      std::size_t(i)) != choice.baseline.end();
        ui_->listBaseline->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    // Without a follow-up the combo box is left with no current item (index -1).
    ui_->comboFollowUp->setCurrentIndex(choice.followUp ? int(*choice.followUp) : -1);
    choosing_ = false;
    compare();
}

ComparisonChoice ComparisonPage::choice() const {
    ComparisonChoice choice;
    for (int i = 0; i < ui_->listBaseline->count(); ++i)
        if (ui_->listBaseline->item(i)->checkState() == Qt::Checked)
            choice.baseline.push_back(std::size_t(i));
    if (ui_->comboFollowUp->currentIndex() >= 0)
        choice.followUp = std::size_t(ui_->comboFollowUp->currentIndex());
    return choice;
}

void ComparisonPage::compare() {
    comparison_.reset();
    const ComparisonChoice chosen = choice();
    // The status goes by precedence: no entries, then figures still loading, then an incomplete
    // choice. Only otherwise is a comparison attempted, and the MDC table is read anew from its
    // ini file each time.
    if (loader_.history().entries.empty())
        ui_->labelStatus->setText("当前用户还没有测量记录。");
    else if (loader_.isLoading())
        ui_->labelStatus->setText("正在计算各次测量的参数…");
    else if (chosen.baseline.empty() || !chosen.followUp)
        ui_->labelStatus->setText("请选择基线和复测。");
    else
        comparison_ =
            compareEntries(loader_.history().entries, chosen, readMdcTable(mdcTableIniPath()));
    if (comparison_) {
        ui_->labelStatus->setText(
            QString("复测与 %1 次基线测量的比较").arg(comparison_->baseline.size()));
    } else if (!loader_.isLoading() && chosen.followUp && !chosen.baseline.empty()) {
        ui_->labelStatus->setText("复测不能作为自己的基线，请选择其他基线测量。");
    }
    showComparison();
    showRomberg();
    emit comparisonChanged(comparison_);
}

void ComparisonPage::showComparison() {
    QTableWidget* table = ui_->tableComparison;
    table->setRowCount(0);
    ui_->labelMdcSource->clear();
    ui_->labelConditionWarning->clear();
    ui_->pushButtonComparisonReport->setEnabled(comparison_.has_value());
    if (!comparison_) return;
    if (comparison_->conditionsDiffer)
        ui_->labelConditionWarning->setText("注意：基线与复测的条件（睁眼/闭眼）不同。");
    table->setRowCount(int(comparison_->figures.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const ComparisonRowText text = comparisonRowText(comparison_->figures[std::size_t(row)]);
        const QString cells[] = {text.name,          text.baseline, text.followUp, text.change,
                                 text.changePercent, text.mdc95,    text.verdict};
        for (int column = 0; column < 7; ++column) {
            const Qt::Alignment alignment = column == 0   ? Qt::AlignLeft
                                            : column == 6 ? Qt::AlignHCenter
                                                          : Qt::AlignRight;
            QTableWidgetItem* item = cell(cells[column], alignment);
            // A row whose change exceeds its MDC is written in red in every column.
            if (text.exceeds) item->setForeground(QColor(200, 30, 30));
            table->setItem(row, column, item);
        }
    }
    ui_->labelMdcSource->setText(mdcSourceText(comparison_->figures));
    fitHeight(table, 3);
}

void ComparisonPage::showRomberg() {
    QTableWidget* table = ui_->tableRomberg;
    // Spans are cleared along with the rows, since the empty-state message spans row 0 across all
    // columns.
    table->clearSpans();
    table->setRowCount(0);
    if (!comparison_) return;
    for (const RombergOfDay& day : comparison_->romberg) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, cell(day.day, Qt::AlignLeft));
        const RombergSide* sides[] = {&day.open, &day.closed};
        for (int side = 0; side < 2; ++side) {
            QTableWidgetItem* item =
                cell(measurementTimeText(sides[side]->row).mid(11), Qt::AlignLeft);
            item->setToolTip(measurementText(sides[side]->row));
            table->setItem(row, 1 + side, item);
        }
        const std::vector<RombergRowText> texts = rombergRowTexts(day);
        for (std::size_t i = 0; i < texts.size(); ++i)
            table->setItem(row, 3 + int(i), cell(texts[i].quotient));
    }
    if (comparison_->romberg.empty()) {
        table->insertRow(0);
        table->setSpan(0, 0, 1, table->columnCount());
        table->setItem(0, 0, cell("基线与复测的日期中没有同一天的睁眼和闭眼测量。", Qt::AlignLeft));
    }
    fitHeight(table, 1);
}
