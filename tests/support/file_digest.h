// The SHA-256 of a file as the system's sha256sum tells it: a check independent of the
// program's own hashing.
#pragma once

#include <QProcess>
#include <QString>

inline QString sha256sum(const QString& path) {
    QProcess tool;
    tool.start("sha256sum", {path});
    tool.waitForFinished(10000);
    return QString::fromLatin1(tool.readAllStandardOutput()).section(' ', 0, 0);
}
