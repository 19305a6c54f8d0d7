/*
 * Fills the history page from the loader's signals. showRows lays out every row with its date,
 * condition, duration and placeholders; showEntry fills one row's figure columns, or a spanning
 * problem cell, when its figures arrive; showFinished refits the columns. Per-entry updates only
 * start a short single-shot timer, so the progress and the trend chart are recomputed about once
 * per 40 ms burst instead of once per entry. The chart paints trend_, rebuilt from the loader's
 * entries, the combo's figure and the band of the comparison handed in by setComparison.
 */
#include "SubjectHistoryPage.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <utility>

#include "ComparisonTexts.h"
#include "RecordingCatalog.h"
#include "TrendChartPainter.h"
#include "ui_SubjectHistoryPage.h"

namespace {

// The figure columns run from kMvelo up to kColumns; the placeholder loop and the problem span
// rely on that range.
enum Column {
    kDate,
    kCondition,
    kDuration,
    kMvelo,
    kEllipse,
    kRdist,
    kLeft,
    kRight,
    kLeftType,
    kRightType,
    kColumns
};
// The comparison figure each figure column shows.
constexpr std::pair<Column, std::size_t> kFigureColumns[] = {
    {kMvelo, 0}, {kEllipse, 5}, {kRdist, 3}, {kLeft, 6}, {kRight, 7}};

// Each new item goes to the table through setItem, which takes ownership of it.
QTableWidgetItem* cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

SubjectHistoryPage::SubjectHistoryPage(const HistoryLoader& loader, QWidget* parent)
    : QWidget(parent), ui_(new Ui::SubjectHistoryPage), loader_(loader) {
    ui_->setupUi(this);
    ui_->splitter->setStretchFactor(0, 1);
    ui_->splitter->setStretchFactor(1, 1);
    // Columns are fitted when the rows are there and when all are measured, not per cell: the
    // table stays cheap to fill.
    ui_->tableHistory->horizontalHeader()->setStretchLastSection(true);
    // Single-shot plus refreshSoon's isActive check means the first entry of a burst schedules the
    // refresh and later entries within 40 ms join it.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(40);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        showProgress();
        updateTrend();
    });
    ui_->tableHistory->verticalHeader()->setVisible(false);
    for (std::size_t i = 0; i < kFigureCount; ++i)
        ui_->comboTrendFigure->addItem(comparisonFigureTitle(i));
    connect(ui_->comboTrendFigure, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { updateTrend(); });
    // The painter draws trend_ as updateTrend last set it; it computes nothing itself.
    ui_->widgetTrend->setPainter([this](QPainter& painter, const QRect& target) {
        paintTrendChart(painter, target, trend_);
    });
    connect(&loader_, &HistoryLoader::rowsRead, this, &SubjectHistoryPage::showRows);
    connect(&loader_, &HistoryLoader::entryReady, this, &SubjectHistoryPage::showEntry);
    connect(&loader_, &HistoryLoader::finished, this, &SubjectHistoryPage::showFinished);
    // The loader may already hold a history when the page is created, so it is shown at once
    // instead of waiting for the next signal.
    showRows();
}

SubjectHistoryPage::~SubjectHistoryPage() { delete ui_; }

void SubjectHistoryPage::chooseTrendFigure(std::size_t figure) {
    ui_->comboTrendFigure->setCurrentIndex(int(figure));
}

void SubjectHistoryPage::setComparison(const std::optional<EntryComparison>& comparison) {
    comparison_ = comparison;
    updateTrend();
}

void SubjectHistoryPage::showRows() {
    const SubjectHistory& history = loader_.history();
    QString subject = history.subjectCode;
    if (!history.subjectName.isEmpty()) subject += " " + history.subjectName;
    ui_->labelSubject->setText(subject.isEmpty() ? QString("未选择用户") : subject);
    QTableWidget* table = ui_->tableHistory;
    // Spans left by problem rows of an earlier load are removed before the rows are rebuilt.
    table->clearSpans();
    table->setRowCount(int(history.entries.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const HistoryEntry& entry = history.entries[std::size_t(row)];
        auto* date = cell(measurementTimeText(entry.row));
        date->setToolTip(entry.path);
        table->setItem(row, kDate, date);
        table->setItem(row, kCondition, cell(measureModeText(entry.row.mode)));
        table->setItem(row, kDuration,
                       cell(QString::number(entry.row.durationSeconds, 'f', 1), true));
        for (int column = kMvelo; column < kColumns; ++column)
            table->setItem(row, column, cell(column == kMvelo ? QString("计算中…") : QString()));
        // Entries that were ready before this rebuild are filled now, because their entryReady
        // signals have already passed.
        if (loader_.isReady(std::size_t(row))) showEntry(row);
    }
    table->resizeColumnsToContents();
    // A pending timed refresh is dropped, since the progress and trend are refreshed directly
    // below.
    refreshTimer_.stop();
    showProgress();
    updateTrend();
}

void SubjectHistoryPage::showFinished() {
    ui_->tableHistory->resizeColumnsToContents();
    refreshTimer_.stop();
    showProgress();
    updateTrend();
}

void SubjectHistoryPage::refreshSoon() {
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

void SubjectHistoryPage::showEntry(int index) {
    const HistoryEntry& entry = loader_.history().entries.at(std::size_t(index));
    QTableWidget* table = ui_->tableHistory;
    const RecordingFigures& figures = entry.figures;
    if (!figures.problem.isEmpty()) {
        // kMvelo is 3 and kColumns is 10, so the problem cell spans all 7 figure and foot-type
        // columns.
        table->setSpan(index, kMvelo, 1, kColumns - kMvelo);
        // The file and the cause in the tool tip: a long path would widen the column.
        auto* problem = cell("文件缺失或无法读取");
        problem->setToolTip(figures.problem);
        problem->setForeground(QColor(200, 30, 30));
        table->setItem(index, kMvelo, problem);
    } else {
        // Each pair maps a table column to an index into kComparisonFigures; for example, kEllipse
        // shows figure 5, the ellipse95 area.
        for (const auto& [column, figure] : kFigureColumns)
            table->setItem(index, column,
                           cell(comparisonValueText(figure, figures.values[figure]), true));
        table->setItem(index, kLeftType, cell(figures.footTypes[0]));
        table->setItem(index, kRightType, cell(figures.footTypes[1]));
    }
    refreshSoon();
}

void SubjectHistoryPage::showProgress() {
    const int total = int(loader_.history().entries.size());
    // For a subject without rows, std::max keeps the range 0 to 1 with value 0 instead of an empty
    // 0 to 0 range.
    ui_->progressBar->setRange(0, std::max(1, total));
    ui_->progressBar->setValue(loader_.readyCount());
    // The bar hides once readyCount reaches the number of entries, and the label then shows only
    // the count.
    ui_->progressBar->setVisible(loader_.isLoading());
    ui_->labelProgress->setText(
        loader_.isLoading() ? QString("正在计算 %1 / %2").arg(loader_.readyCount()).arg(total)
                            : QString("%1 次测量").arg(total));
}

void SubjectHistoryPage::updateTrend() {
    // currentIndex is -1 while the combo has no selection, so it is clamped to figure 0.
    const std::size_t figure = std::size_t(std::max(0, ui_->comboTrendFigure->currentIndex()));
    const std::vector<HistoryEntry>& entries = loader_.history().entries;
    const FigureComparison* band = nullptr;
    int baselineMode = 0;
    // A comparison of an earlier load may name entries that are gone.
    if (comparison_ && figure < comparison_->figures.size() &&
        comparison_->followUp < entries.size() && comparison_->baseline.front() < entries.size()) {
        band = &comparison_->figures[figure];
        baselineMode = entries[comparison_->baseline.front()].row.mode;
    }
    trend_ = trendSeries(entries, figure, band, baselineMode);
    // The note appears only when there is a band whose mdc95 is empty; without a comparison there
    // is no note.
    ui_->labelTrendNote->setText(band && !band->mdc95 ? QString::fromUtf8(kNoMdcText) : QString());
    ui_->widgetTrend->update();
}
