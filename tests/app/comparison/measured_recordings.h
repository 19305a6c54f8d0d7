// Recordings of plate-sim in the test's own recordings folder with measurement rows of chosen
// subjects and start times, and the subjects they belong to, as the program would have them.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include "AppConstants.h"
#include "RecordingRegistration.h"
#include "SubjectDatabase.h"

struct MeasuredRecording {
    const char* name;     // file name in the recordings folder
    const char* subject;  // nullptr: no row
    const char* started;  // ISO 8601 with offset
    const char* mode;     // "open" or "closed"
    int seconds;
};

inline QString recordingPath(const QString& name) { return app::dataDirectory() + name; }

// Writes the recording (at 100 Hz) and, with a subject, its side file's start and its row.
inline bool addMeasuredRecording(const MeasuredRecording& r) {
    QDir().mkpath(app::dataDirectory());
    const QString path = recordingPath(r.name);
    if (QProcess::execute(PLATE_SIM_PATH,
                          {"--write-raw", path, "--seconds", QString::number(r.seconds), "--rate",
                           "100", "--mode", r.mode}) != 0)
        return false;
    if (!r.subject) return true;
    QFile side(recordingSidePath(path));
    if (!side.open(QIODevice::WriteOnly)) return false;
    side.write(QJsonDocument(QJsonObject{{"started", r.started}}).toJson());
    side.close();
    return assignRecording(path, r.subject, programMeasurementStore()).isEmpty();
}

inline bool addSubject(const QString& code, const QString& name) {
    SubjectDatabase database("fixture-subjects", app::subjectDatabase());
    return database.open().isEmpty() &&
           database.insert({code, name, "man", "1980-05-01", "172", "68.5", "右侧", "左侧"})
               .isEmpty();
}
