/*
 * Hosts the history and comparison pages over one shared loader. It passes the comparison page's
 * comparison to the history page as the trend band, and builds report data from the loaded entries
 * when a report is requested. setSubject and reload only mark the record stale; loading happens
 * once the view is visible, so a hidden tab computes nothing.
 */
#include "SubjectRecordView.h"

#include "ComparisonPage.h"
#include "LowpassSetting.h"
#include "SubjectHistoryPage.h"

SubjectRecordView::SubjectRecordView(HistoryLoader& loader, QWidget* parent)
    : QTabWidget(parent),
      loader_(loader),
      historyPage_(new SubjectHistoryPage(loader)),
      comparisonPage_(new ComparisonPage(loader)) {
    addTab(historyPage_, "历史记录");
    addTab(comparisonPage_, "对比分析");
    connect(comparisonPage_, &ComparisonPage::comparisonChanged, historyPage_,
            &SubjectHistoryPage::setComparison);
    connect(comparisonPage_, &ComparisonPage::reportRequested, this, [this] {
        const auto& comparison = comparisonPage_->comparison();
        // Without a current comparison the request is ignored.
        if (!comparison) return;
        emit comparisonReportRequested(comparisonReportData(reportSubjectOf(subject_),
                                                            loader_.history().entries, *comparison,
                                                            loader_.lowpassHz()));
    });
}

void SubjectRecordView::setSubject(const SubjectRecord& subject) {
    subject_ = subject;
    reload();
}

void SubjectRecordView::reload() {
    // Marking stale first means a reload while hidden is not lost: the next showEvent loads.
    stale_ = true;
    loadIfShown();
}

void SubjectRecordView::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    loadIfShown();
}

void SubjectRecordView::loadIfShown() {
    if (!stale_ || !isVisible()) return;
    // stale_ is cleared before loading, and the low-pass value is read from the settings at each
    // load, so a changed setting takes effect on the next reload.
    stale_ = false;
    loader_.load(subject_.uniqueCode, readLowpassSetting(analysisSettingsIniPath()));
}
