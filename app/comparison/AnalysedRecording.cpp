/*
 * Keeps one open recording's subject and its Romberg figures, computing the figures on a single
 * background thread. Each computeRomberg bumps generation_, clears the shown result and queues a
 * job. The job stores its result with its generation under mutex_ and posts takeRomberg back,
 * which accepts only the newest generation. romberg() can instead block until the job ends.
 */
#include "AnalysedRecording.h"

#include <QDate>
#include <QMetaObject>

AnalysedRecording::AnalysedRecording(MeasurementStore store,
                                     std::shared_ptr<RecordingFiguresCache> cache, QObject* parent)
    : QObject(parent), store_(std::move(store)), cache_(std::move(cache)) {
    // With one thread, jobs run strictly one at a time.
    pool_.setMaxThreadCount(1);
}

AnalysedRecording::~AnalysedRecording() {
    // A job that starts now sees a newer generation and returns, clear drops jobs not yet started,
    // and waiting keeps a running job from outliving this object.
    ++generation_;
    pool_.clear();
    pool_.waitForDone();
}

void AnalysedRecording::open(const QString& path, const QString& headerTag, double lowpassHz) {
    path_ = path;
    headerTag_ = headerTag;
    lowpassHz_ = lowpassHz;
    refresh();
}

void AnalysedRecording::setLowpass(double hz) {
    lowpassHz_ = hz;
    if (isOpen()) computeRomberg();
}

void AnalysedRecording::refresh() {
    if (!isOpen()) return;
    subject_ = recordingSubject(path_, headerTag_, store_, QDate::currentDate().year());
    emit subjectChanged(subject_);
    computeRomberg();
}

void AnalysedRecording::followRename(const QString& oldPath, const QString& newPath) {
    if (oldPath != path_) return;
    path_ = newPath;
    refresh();
}

void AnalysedRecording::computeRomberg() {
    const int generation = ++generation_;
    pending_ = true;
    // The old result is cleared and announced as empty while the new one is computed.
    romberg_.reset();
    emit rombergChanged(romberg_);
    pool_.clear();
    // Path and cut-off are copied into the job, so a later open or setLowpass cannot change one
    // already running.
    pool_.start([this, generation, path = path_, lowpassHz = lowpassHz_] {
        if (generation != generation_) return;
        std::optional<RombergOfDay> day = rombergOfRecording(
            path, store_, [&](const QString& file) { return cache_->figuresOf(file, lowpassHz); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            computedGeneration_ = generation;
            computed_ = std::move(day);
        }
        // The result reaches takeRomberg on this object's thread through the event queue.
        QMetaObject::invokeMethod(
            this, [this, generation] { takeRomberg(generation); }, Qt::QueuedConnection);
    });
}

void AnalysedRecording::takeRomberg(int generation) {
    if (!pending_ || generation != generation_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (computedGeneration_ != generation) return;
        romberg_ = computed_;
    }
    pending_ = false;
    emit rombergChanged(romberg_);
}

std::optional<RombergOfDay> AnalysedRecording::romberg() {
    if (pending_) {
        pool_.waitForDone();
        // Takes the result directly. The queued call that arrives later finds pending_ false and
        // does nothing.
        takeRomberg(generation_);
    }
    return romberg_;
}
