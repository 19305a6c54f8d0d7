// The "历史记录" page: the current subject's measurements in time order with their key figures
// (mvelo, the 95 % prediction ellipse's area, rdist, both feet's load shares and foot types),
// filled row by row as the background computation delivers them with its progress shown, and
// the trend of a chosen figure across the sessions with the comparison's baseline band.
#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "EntryComparison.h"
#include "HistoryLoader.h"
#include "TrendSeries.h"

namespace Ui {
class SubjectHistoryPage;
}

class SubjectHistoryPage : public QWidget {
    Q_OBJECT
public:
    // Shows what loader loads; loader must outlive the page.
    explicit SubjectHistoryPage(const HistoryLoader& loader, QWidget* parent = nullptr);
    ~SubjectHistoryPage() override;

    // The comparison whose baseline gives the trend chart its band; nothing: no band.
    void setComparison(const std::optional<EntryComparison>& comparison);
    // The trend chart shows kComparisonFigures[figure].
    void chooseTrendFigure(std::size_t figure);
    const TrendSeries& shownTrend() const { return trend_; }

private:
    void showRows();
    void showEntry(int index);
    void showFinished();
    // The progress and the trend follow the entries at most every few tens of milliseconds.
    void refreshSoon();
    void showProgress();
    void updateTrend();

    Ui::SubjectHistoryPage* ui_;
    const HistoryLoader& loader_;
    std::optional<EntryComparison> comparison_;
    TrendSeries trend_;
    QTimer refreshTimer_;
};
