// A subject's history for the program's pages, computed away from the GUI thread: the rows are
// read at once, then each recording's figures are computed in a thread pool (through a cache
// the loader may share with the analysed recording) and handed to the GUI thread entry by entry, so
// the table fills while the window stays responsive.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <vector>

#include "RecordingFiguresCache.h"
#include "SubjectHistory.h"

class HistoryLoader : public QObject {
    Q_OBJECT
public:
    explicit HistoryLoader(
        MeasurementStore store,
        std::shared_ptr<RecordingFiguresCache> cache = std::make_shared<RecordingFiguresCache>(),
        QObject* parent = nullptr);
    // Abandons the computations in progress and waits for the one each thread is busy with.
    ~HistoryLoader() override;

    // Reads subjectCode's rows and starts computing their figures at lowpassHz; what was being
    // loaded before is abandoned. Announces the rows (rowsRead), each entry when its figures
    // are there (entryReady) and the end (finished, also for a subject without rows).
    void load(const QString& subjectCode, double lowpassHz);

    const SubjectHistory& history() const { return history_; }
    double lowpassHz() const { return lowpassHz_; }
    // Whether entry index has its figures (or its problem) yet.
    bool isReady(std::size_t index) const { return ready_.at(index); }
    int readyCount() const { return readyCount_; }
    bool isLoading() const { return readyCount_ < int(history_.entries.size()); }

signals:
    void rowsRead();
    void entryReady(int index);
    void finished();

private:
    void takeFigures(int generation, int index, const RecordingFigures& figures);

    MeasurementStore store_;
    std::shared_ptr<RecordingFiguresCache> cache_;
    QThreadPool pool_;
    std::atomic<int> generation_{0};
    SubjectHistory history_;
    std::vector<bool> ready_;
    int readyCount_ = 0;
    double lowpassHz_ = kDefaultLowpassHz;
};
