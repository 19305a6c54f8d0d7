// The recording the analysis views show, with whom it belongs to and, when that subject was
// also measured in the other condition on the same day, the Romberg quotients of the pair. The
// subject is looked up when the recording opens; the pair's figures are computed in the
// background and announced. Publishing reads both from here.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "RecordingFiguresCache.h"
#include "RecordingSubject.h"
#include "SubjectHistory.h"

class AnalysedRecording : public QObject {
    Q_OBJECT
public:
    // The pair's figures come from cache, which the history pages may share.
    explicit AnalysedRecording(
        MeasurementStore store,
        std::shared_ptr<RecordingFiguresCache> cache = std::make_shared<RecordingFiguresCache>(),
        QObject* parent = nullptr);
    // Waits for a Romberg computation in progress.
    ~AnalysedRecording() override;

    // The recording at path, whose header carries headerTag, is now analysed with the standard
    // measures at lowpassHz: its subject is announced at once (subjectChanged), its Romberg day
    // once computed (rombergChanged).
    void open(const QString& path, const QString& headerTag, double lowpassHz);
    // The standard measures are now computed at hz: the Romberg quotients follow.
    void setLowpass(double hz);
    // The database changed (a recording was assigned or deleted): looks the subject and the
    // pair up again.
    void refresh();
    // A recording was renamed; the analysed one is followed to its new name.
    void followRename(const QString& oldPath, const QString& newPath);

    bool isOpen() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }
    // Nobody (RecordingSubject::Source::None) before a recording is opened.
    const RecordingSubject& subject() const { return subject_; }
    // The Romberg day of the recording, waiting for a computation in progress; nothing when
    // there is no pair.
    std::optional<RombergOfDay> romberg();

signals:
    void subjectChanged(const RecordingSubject& subject);
    void rombergChanged(const std::optional<RombergOfDay>& romberg);

private:
    void computeRomberg();
    void takeRomberg(int generation);

    MeasurementStore store_;
    std::shared_ptr<RecordingFiguresCache> cache_;
    QThreadPool pool_;
    QString path_;
    QString headerTag_;
    double lowpassHz_ = kDefaultLowpassHz;
    RecordingSubject subject_;
    std::atomic<int> generation_{0};
    std::mutex mutex_;  // guards what the background computation hands over
    int computedGeneration_ = -1;
    std::optional<RombergOfDay> computed_;
    std::optional<RombergOfDay> romberg_;
    bool pending_ = false;
};
