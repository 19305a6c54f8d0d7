/*
 * Writes one plate's frames to a file through a writer thread. push encodes each frame on the
 * caller's thread and queues it under mutex_, counting a frame as lost when the queue is full.
 * writeLoop, started by open, appends queued records, counts frames and gaps in frame numbers, and
 * about once a second stores the measured rate, syncs and rewrites the side file. finish sets
 * stopping_, joins the thread once it has drained the queue, syncs a last time and closes.
 * sideMutex_ keeps a side file write and a rename apart, so the side file follows the renamed
 * recording.
 */
#include "PlateRecording.h"

#include <pthread.h>
#include <stdio.h>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cmath>

#include "AtomicWrite.h"

namespace {

// Frame-number steps beyond this are a plate starting over, as the library counts them.
constexpr std::uint32_t kLargestStep = 65536;
constexpr auto kSyncInterval = std::chrono::seconds(1);

// Setting the offset it already has makes the ISO text end in an explicit offset such as +08:00.
QString nowWithOffset() {
    QDateTime now = QDateTime::currentDateTime();
    now.setOffsetFromUtc(now.offsetFromUtc());
    return now.toString(Qt::ISODate);
}

}  // namespace

PlateRecording::~PlateRecording() { finish(); }

RecordingError PlateRecording::open(const QString& path, const RecordingHeader& header) {
    finish();
    const RecordingError opened = writer_.open(path, header);
    if (!opened.ok()) return opened;
    std::lock_guard<std::mutex> lock(mutex_);
    summary_ = {};
    summary_.file = path;
    nominalRate_ = header.frameRate;
    haveFrame_ = false;
    numberSpan_ = 0;
    failure_ = {};
    stopping_ = false;
    finished_ = false;
    thread_ = std::thread([this] { writeLoop(); });
    return {};
}

// Both locks keep a sync from writing the side file mid-rename. On failure the recording keeps its
// old path and summary.
bool PlateRecording::rename(const QString& path) {
    std::lock_guard<std::mutex> side(sideMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (::rename(QFile::encodeName(summary_.file).constData(),
                 QFile::encodeName(path).constData()) != 0)
        return false;
    // The side file of the last sync, if there is one yet.
    ::rename(QFile::encodeName(recordingSidePath(summary_.file)).constData(),
             QFile::encodeName(recordingSidePath(path)).constData());
    summary_.file = path;
    return true;
}

// Returns false only once the file is finished, stopping or failed. A full queue is not a failure:
// the frame is counted as lost and true is returned.
bool PlateRecording::push(const ForcePlateFrame_TypeDef& frame, const LibPladex_FrameInfo& info) {
    // Encoded here, so that a queued frame takes the 5 KB of its record, not 40 KB.
    QByteArray record = encodeFrameRecord(toRecordedMatrix(frame));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_ || stopping_ || !failure_.ok()) return false;
        if (summary_.started.isEmpty()) summary_.started = nowWithOffset();
        if (queue_.size() >= kQueueCapacity) {
            ++summary_.lost;
            return true;
        }
        queue_.push_back({std::move(record), info.frameNumber, info.receivedNs});
    }
    wake_.notify_one();
    return true;
}

RecordingError PlateRecording::failure() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

PlateRecordingSummary PlateRecording::summary() const {
    std::lock_guard<std::mutex> lock(mutex_);
    PlateRecordingSummary result = summary_;
    result.rate = measuredRate();
    return result;
}

// Callers hold mutex_. numberSpan_ is the sum of frame-number steps: numbers 100 to 1100 received
// 10 s apart give 1000 / 10 = 100. The result is 0 until both a frame-number step and a time span
// exist.
int PlateRecording::measuredRate() const {
    const double seconds = (lastNs_ - firstNs_) / 1e9;
    if (!haveFrame_ || numberSpan_ < 1 || seconds <= 0) return 0;
    return static_cast<int>(std::lround(numberSpan_ / seconds));
}

void PlateRecording::writeLoop() {
    pthread_setname_np(pthread_self(), "plate-writer");  // as debuggers and tests see it
    auto nextSync = std::chrono::steady_clock::now() + kSyncInterval;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Wakes on a push, on finish, or at the sync deadline.
        wake_.wait_until(lock, nextSync, [this] { return stopping_ || !queue_.empty(); });
        while (!queue_.empty() && failure_.ok()) {
            Queued frame = std::move(queue_.front());
            queue_.pop_front();
            // The lock is released around the disk write so that push is not blocked by it.
            lock.unlock();
            const RecordingError written = writer_.appendRecord(frame.record);
            lock.lock();
            if (!written.ok()) {
                failure_ = written;
                break;
            }
            ++summary_.frames;
            if (!haveFrame_) {
                haveFrame_ = true;
                firstNs_ = frame.receivedNs;
            } else {
                // Unsigned, so a counter wrapping from 4294967295 to 0 is a step of 1. From 10 to
                // 13 the step is 3, adding 2 missed. A repeat (step 0) or a jump back adds 1 to
                // the span and no misses.
                const std::uint32_t step = frame.frameNumber - lastNumber_;
                const bool continues = step >= 1 && step <= kLargestStep;
                if (continues) summary_.missed += step - 1;
                numberSpan_ += continues ? step : 1;
            }
            lastNumber_ = frame.frameNumber;
            lastNs_ = frame.receivedNs;
        }
        // After a failed write the queued frames are discarded, and push refuses new ones.
        if (!failure_.ok()) queue_.clear();
        if (stopping_) return;
        if (std::chrono::steady_clock::now() >= nextSync) {
            lock.unlock();
            const RecordingError synced = storeRateAndSync();
            lock.lock();
            if (!synced.ok() && failure_.ok()) failure_ = synced;
            nextSync = std::chrono::steady_clock::now() + kSyncInterval;
        }
    }
}

RecordingError PlateRecording::storeRateAndSync() {
    int rate;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        rate = measuredRate();
        // Falls back to the header's rate when too little was measured; the clamp fits the 16-bit
        // field.
        if (rate <= 0) rate = nominalRate_;
    }
    const RecordingError stored =
        writer_.rewriteFrameRate(static_cast<std::uint16_t>(std::clamp(rate, 1, 65535)));
    const RecordingError synced = writer_.syncToDisk();
    if (!stored.ok()) return stored;
    if (!synced.ok()) return synced;
    // The counts of the synced frames, so that a recording cut short by a crash still says
    // what it holds and what was missed.
    const QString sideError = writeSideFile();
    if (!sideError.isEmpty()) return {RecordingError::Kind::WriteFailed, sideError};
    return {};
}

QString PlateRecording::writeSideFile() {
    std::lock_guard<std::mutex> side(sideMutex_);
    const PlateRecordingSummary done = summary();
    QJsonObject counts{{"serial", done.serial},   {"address", done.address},
                       {"frames", done.frames},   {"missed", done.missed},
                       {"lost", done.lost},       {"refused", done.refused},
                       {"started", done.started}, {"rate", done.rate}};
    if (!done.calibration.isEmpty()) counts["calibration"] = done.calibration;
    return writeFileAtomically(recordingSidePath(done.file),
                               QJsonDocument(counts).toJson(QJsonDocument::Indented));
}

// Returns success at once when already finished, so the destructor after an explicit finish does
// nothing. Joining waits for the writer to drain the queue; a sync failure is returned ahead of a
// close failure.
RecordingError PlateRecording::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_) return {};
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // A failed frame write was reported when it happened (failure()); here only what
    // finishing itself fails at.
    // Syncing also writes the final side file.
    const RecordingError synced = storeRateAndSync();
    const RecordingError closed = writer_.close();
    const RecordingError result = synced.ok() ? closed : synced;
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    return result;
}
