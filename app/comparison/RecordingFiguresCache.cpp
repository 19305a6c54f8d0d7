#include "RecordingFiguresCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <iterator>

RecordingFigures RecordingFiguresCache::figuresOf(const QString& path, double lowpassHz) {
    const QFileInfo file(path);
    // A missing file is no content to remember: asked again, it may be back.
    if (!file.isFile()) return figuresOfRecording(path, lowpassHz);
    const Key key{file.absoluteFilePath(), file.size(), file.lastModified().toMSecsSinceEpoch(),
                  lowpassHz};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const auto known = figures_.find(key); known != figures_.end()) return known->second;
    }
    RecordingFigures figures = figuresOfRecording(path, lowpassHz);
    std::lock_guard<std::mutex> lock(mutex_);
    // An older state of the same file is no longer wanted.
    for (auto it = figures_.begin(); it != figures_.end();)
        it = std::get<0>(it->first) == std::get<0>(key) && std::get<3>(it->first) == lowpassHz
                 ? figures_.erase(it)
                 : std::next(it);
    figures_.emplace(key, figures);
    return figures;
}
