// How a recording is named: the local start time, then the tag (the subject's code, or
// nothing), then ".raw" — "20261210_143202898P001.raw". The tag also fills the header's
// 20-byte text field, so it must suit both a file name and that field.
#pragma once

#include <QDateTime>
#include <QString>

// True when code can be a recording's tag: 1 to 19 bytes of ASCII letters, digits, "-" and
// "_" (nothing a file name or a shell would read otherwise).
bool isUsableRecordingTag(const QString& code);

// "yyyyMMdd_hhmmsszzz" + tag + ".raw", the file name of a recording started at start.
QString recordingFileName(const QDateTime& start, const QString& tag);
