/*
 * Loads a subject's measurements and computes each one's figures on a thread pool. load reads the
 * rows at once and emits rowsRead. Each computed recording is posted back to the loader's thread
 * and announced by entryReady, and after the last one the Romberg days are derived and finished is
 * emitted. A generation counter lets results of an earlier load be dropped.
 */
#include "HistoryLoader.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>

HistoryLoader::HistoryLoader(MeasurementStore store, std::shared_ptr<RecordingFiguresCache> cache,
                             QObject* parent)
    : QObject(parent), store_(std::move(store)), cache_(std::move(cache)) {
    // One core stays with the GUI and the plates.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

HistoryLoader::~HistoryLoader() {
    // Raising the generation makes jobs that have not yet reached their check return without
    // computing.
    ++generation_;
    pool_.clear();
    pool_.waitForDone();
}

void HistoryLoader::load(const QString& subjectCode, double lowpassHz) {
    const int generation = ++generation_;
    pool_.clear();  // jobs of an earlier load that have not started
    lowpassHz_ = lowpassHz;
    SubjectMeasurements measurements = subjectMeasurements(subjectCode, store_);
    history_ = SubjectHistory{subjectCode, measurements.name, {}, {}};
    for (const MeasurementRow& row : measurements.rows)
        history_.entries.push_back(historyEntryOf(row, store_));
    ready_.assign(history_.entries.size(), false);
    readyCount_ = 0;
    emit rowsRead();
    if (history_.entries.empty()) {
        emit finished();
        return;
    }
    for (std::size_t i = 0; i < history_.entries.size(); ++i) {
        const QString path = history_.entries[i].path;
        const int index = static_cast<int>(i);
        // The path is copied into the job, since the next load replaces history_.
        pool_.start([this, generation, index, path, lowpassHz] {
            if (generation != generation_) return;  // the subject changed meanwhile
            const RecordingFigures figures = cache_->figuresOf(path, lowpassHz);
            // The result is handed back through the event loop, so history_ and ready_ change only
            // on the loader's thread.
            QMetaObject::invokeMethod(
                this,
                [this, generation, index, figures] { takeFigures(generation, index, figures); },
                Qt::QueuedConnection);
        });
    }
}

void HistoryLoader::takeFigures(int generation, int index, const RecordingFigures& figures) {
    if (generation != generation_) return;
    const std::size_t i = static_cast<std::size_t>(index);
    history_.entries[i].figures = figures;
    ready_[i] = true;
    ++readyCount_;
    emit entryReady(index);
    // An empty history never gets here, because load emits finished for it directly.
    if (readyCount_ < int(history_.entries.size())) return;
    history_.romberg = historyRomberg(history_.entries);
    emit finished();
}
