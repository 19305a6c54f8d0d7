/*
 * Checks a subject code against the tag rules and builds a recording's file name from its start
 * time and that tag.
 */
#include "RecordingName.h"

#include <QRegularExpression>

#include "AppConstants.h"
#include "RecordingFormat.h"

bool isUsableRecordingTag(const QString& code) {
    static const QRegularExpression allowed("^[A-Za-z0-9_-]+$");
    return code.size() < recording::kTagSize && allowed.match(code).hasMatch();
}

QString recordingFileName(const QDateTime& start, const QString& tag) {
    return start.toString("yyyyMMdd_hhmmsszzz") + tag + app::kRecordingExtension;
}
