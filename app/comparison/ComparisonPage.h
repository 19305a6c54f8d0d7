// The comparison page: a baseline (one or several measurements of a condition) and a follow-up
// chosen among the current subject's measurements; each figure of both, the change and the
// change in %, the MDC95 and whether the change exceeds it ("MDC 不可用" where there is none),
// where the MDC comes from, the Romberg quotients of their days, and "生成对比报告".
#pragma once

#include <QWidget>
#include <optional>

#include "EntryComparison.h"
#include "HistoryLoader.h"

namespace Ui {
class ComparisonPage;
}

class ComparisonPage : public QWidget {
    Q_OBJECT
public:
    // Compares what loader has loaded; loader must outlive the page.
    explicit ComparisonPage(const HistoryLoader& loader, QWidget* parent = nullptr);
    ~ComparisonPage() override;

    // Chooses baseline and follow-up as the user would and shows their comparison.
    void choose(const ComparisonChoice& choice);
    ComparisonChoice choice() const;
    // The comparison shown; nothing while the figures are computed or without a baseline.
    const std::optional<EntryComparison>& comparison() const { return comparison_; }

signals:
    void comparisonChanged(const std::optional<EntryComparison>& comparison);
    // "生成对比报告" was pressed with a comparison shown.
    void reportRequested();

private:
    void listMeasurements();
    void compare();
    void showComparison();
    void showRomberg();

    Ui::ComparisonPage* ui_;
    const HistoryLoader& loader_;
    std::optional<EntryComparison> comparison_;
    bool choosing_ = false;  // the selectors are being set: no comparison per change
};
