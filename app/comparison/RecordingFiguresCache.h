// The figures of recordings, computed once per file: a recording is known by its path, size
// and modification time, so a file that is replaced or grows is measured again. Shared by the
// threads that compute a subject's history; every call is safe from any thread.
#pragma once

#include <QString>
#include <map>
#include <mutex>
#include <tuple>

#include "RecordingFigures.h"

class RecordingFiguresCache {
public:
    // The figures of the recording at path, low-pass filtered at lowpassHz: from the cache when
    // the file is unchanged since they were computed, else computed (outside the lock) and kept.
    RecordingFigures figuresOf(const QString& path, double lowpassHz);

private:
    using Key = std::tuple<QString, qint64, qint64, double>;  // path, size, mtime, low-pass
    std::mutex mutex_;
    std::map<Key, RecordingFigures> figures_;
};
