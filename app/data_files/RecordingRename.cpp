/*
 * Renames a recording along with its companion files and side file, each keeping its own
 * extension. newNameProblem checks the new base name; renameWithCompanions then checks target and
 * source, renames the recording, and renames each companion that exists. Only the recording's own
 * rename decides the result.
 */
#include "RecordingRename.h"

#include <QFile>
#include <QFileInfo>

#include "RecordingFormat.h"

namespace {

QString companionPath(const QString& recordingPath, const QString& extension) {
    const QFileInfo info(recordingPath);
    // Base name without its last suffix plus extension: "a.raw" with "csv" gives "a.csv".
    return info.path() + "/" + info.completeBaseName() + "." + extension;
}

}  // namespace

const QStringList& companionExtensions() {
    static const QStringList extensions{"TRE", "csv", "avi"};
    return extensions;
}

QString renamedPath(const QString& path, const QString& newName) {
    const QFileInfo info(path);
    // Keeps only the last suffix: "a.b.raw" renamed to "c" gives "c.raw".
    return info.path() + "/" + newName + "." + info.suffix();
}

RenameResult::Status newNameProblem(const QString& newName) {
    if (newName.isEmpty()) return RenameResult::Status::EmptyName;
    // A separator would move the file into another folder.
    if (newName.contains('/') || newName.contains('\\')) return RenameResult::Status::InvalidName;
    if (newName.startsWith('.')) return RenameResult::Status::HiddenName;
    return RenameResult::Status::Renamed;
}

RenameResult renameWithCompanions(const QString& path, const QString& newName,
                                  const QStringList& extensions) {
    // path stays the old one unless the recording's rename succeeds.
    RenameResult result{newNameProblem(newName), path};
    if (result.status != RenameResult::Status::Renamed) return result;
    const QString target = renamedPath(path, newName);
    // An existing target is refused, so no file is overwritten.
    if (QFileInfo::exists(target)) {
        result.status = RenameResult::Status::TargetExists;
        return result;
    }
    if (!QFileInfo::exists(path)) {
        result.status = RenameResult::Status::SourceMissing;
        return result;
    }
    if (!QFile::rename(path, target)) {
        result.status = RenameResult::Status::RenameFailed;
        return result;
    }
    for (const QString& extension : extensions) {
        const QString companion = companionPath(path, extension);
        // Companion results are not checked; one that fails keeps its old name.
        if (QFileInfo::exists(companion))
            QFile::rename(companion, companionPath(target, extension));
    }
    // The side file (the plate, its counts, the calibration to analyse with) stays beside it.
    if (QFileInfo::exists(recordingSidePath(path)))
        QFile::rename(recordingSidePath(path), recordingSidePath(target));
    result.path = target;
    return result;
}
