// The central tab with the current subject's record: the "历史记录" page and the comparison
// page, both showing one history loaded in the background. The history is loaded when the tab
// is on screen and the subject, the measurement rows or the low-pass setting changed since.
#pragma once

#include <QTabWidget>

#include "ComparisonReport.h"
#include "HistoryLoader.h"
#include "SubjectRecord.h"

class ComparisonPage;
class SubjectHistoryPage;

class SubjectRecordView : public QTabWidget {
    Q_OBJECT
public:
    // Loads through loader, which must outlive the view.
    explicit SubjectRecordView(HistoryLoader& loader, QWidget* parent = nullptr);

    // The subject whose record is shown (nobody: an empty code).
    void setSubject(const SubjectRecord& subject);
    // The measurement rows, the recordings or the low-pass setting changed: the history is
    // loaded again (at once when on screen, else when shown next).
    void reload();

    SubjectHistoryPage* historyPage() const { return historyPage_; }
    ComparisonPage* comparisonPage() const { return comparisonPage_; }

signals:
    // The comparison page asks for its report.
    void comparisonReportRequested(const ComparisonReportData& data);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadIfShown();

    HistoryLoader& loader_;
    SubjectRecord subject_;
    SubjectHistoryPage* historyPage_;
    ComparisonPage* comparisonPage_;
    bool stale_ = true;
};
