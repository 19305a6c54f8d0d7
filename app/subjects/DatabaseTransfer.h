// Copying subjects and measurement rows from one database to another: moving a clinic from a
// workstation's SQLite file to a server (tessaly-cli db migrate), and the read-only local copy
// of a server that a workstation falls back on while the server cannot be reached. Rows that
// the target holds already are left as they are, so a copy can be run again.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "DatabaseLocation.h"
#include "MeasurementTable.h"

class SubjectDatabase;

struct TransferReport {
    int sourceSubjects = 0;
    int copiedSubjects = 0;
    int sourceRows = 0;
    int copiedRows = 0;
    // Source subjects and rows that the target holds after the copy (equal to the source's
    // counts when nothing went missing).
    int subjectsInTarget = 0;
    int rowsInTarget = 0;
    // Rows the target held already with other values (kept): "subject P1: 体重：55 → 60".
    QStringList differences;
    QString problem;  // why the copy failed; what it had committed stays

    bool countsMatch() const {
        return subjectsInTarget == sourceSubjects && rowsInTarget == sourceRows;
    }
};

// Copies every subject and row of from (opened) that to (opened, writable) lacks.
TransferReport copyDatabase(const SubjectDatabase& from, SubjectDatabase& to);

struct RecordingCheck {
    int verified = 0;        // read, and its SHA-256 is the row's
    QStringList unreadable;  // "KEY (subject P1)": missing or not readable here
    QStringList changed;     // "KEY (subject P1)": the bytes differ from the recorded SHA-256
};
// Reads every recording the rows name (under recordingsFolder) and compares its SHA-256.
RecordingCheck checkRecordings(const std::vector<MeasurementRow>& rows,
                               const QString& recordingsFolder);

// Replaces the SQLite file copyPath (private) whole with a copy of the server's subjects and
// rows; an empty text, or why not (the old copy is kept then).
QString refreshLocalCopy(const DatabaseLocation& server, const QString& copyPath);
