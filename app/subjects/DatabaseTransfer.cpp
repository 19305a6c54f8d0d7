/*
 * Copies subjects and measurement rows between two opened SubjectDatabases, checks recordings
 * against their stored SHA-256, and rebuilds a server's read-only local copy. copyDatabase matches
 * subjects by unique code and rows by file. It adds only what the target lacks and reports,
 * without changing, what the target holds with other values. Subjects are written first in one
 * transaction; the missing rows follow in a single store call. refreshLocalCopy reads the server
 * read-only into a new private SQLite file and renames that file over the old copy only once the
 * whole copy succeeded.
 */
#include "DatabaseTransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "PrivateFiles.h"
#include "RecordingRegistration.h"
#include "SubjectDatabase.h"

namespace {

// Each differing field becomes "name: a → b", with a from the target, e.g. "frames: 100 → 120";
// file is the key and is not compared.
QStringList changedRowFields(const MeasurementRow& a, const MeasurementRow& b) {
    QStringList fields;
    auto differs = [&](const char* name, const QVariant& x, const QVariant& y) {
        if (x != y) fields << QString("%1: %2 → %3").arg(name, x.toString(), y.toString());
    };
    differs("subject", a.subjectCode, b.subjectCode);
    differs("started", a.started, b.started);
    differs("duration_s", a.durationSeconds, b.durationSeconds);
    differs("frame_rate", a.frameRate, b.frameRate);
    differs("frames", a.frames, b.frames);
    differs("missed_frames", a.missedFrames, b.missedFrames);
    differs("mode", a.mode, b.mode);
    differs("plate_serial", a.plateSerial, b.plateSerial);
    differs("sha256", a.sha256, b.sha256);
    differs("protocol", a.protocol, b.protocol);
    return fields;
}

// With commit false this begins a transaction, with commit true it commits one, without opening
// the connection; empty on success, otherwise the driver's error text.
QString transactionProblem(const QString& connection, bool commit) {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (commit ? db.commit() : db.transaction()) return QString();
    return db.lastError().text();
}

}  // namespace

TransferReport copyDatabase(const SubjectDatabase& from, SubjectDatabase& to) {
    TransferReport report;
    const QList<StoredSubject> subjects = from.listAll();
    const std::vector<MeasurementRow> rows = MeasurementTable(from.connectionName()).all();
    report.sourceSubjects = subjects.size();
    report.sourceRows = int(rows.size());

    QHash<QString, StoredSubject> held;
    // The target's subjects, keyed by unique code; a source subject whose code is here is never
    // written.
    for (StoredSubject& subject : to.listAll()) held.insert(subject.uniqueCode, subject);
    // The subjects in one transaction: a failure leaves the target as it was.
    report.problem = transactionProblem(to.connectionName(), false);
    for (const StoredSubject& subject : subjects) {
        // After the first failure the remaining subjects are not tried.
        if (!report.problem.isEmpty()) break;
        const auto there = held.constFind(subject.uniqueCode);
        if (there == held.constEnd()) {
            report.problem = to.insert(subject);
            // The bool adds 1 only for an insert that succeeded.
            report.copiedSubjects += report.problem.isEmpty();
            continue;
        }
        // Differences are only reported; the target keeps its values.
        const QStringList changes = changedSubjectFields(*there, subject);
        if (!changes.isEmpty())
            report.differences << QString("subject %1: %2 (kept: %3)")
                                      .arg(subject.uniqueCode, changes.join("; "),
                                           "the target's values");
    }
    // Committed only when the begin and every insert succeeded.
    if (report.problem.isEmpty()) report.problem = transactionProblem(to.connectionName(), true);
    if (!report.problem.isEmpty()) {
        // A failed begin, insert or commit is rolled back, so no subject of this copy stays and
        // the count goes back to 0; rows are not attempted.
        QSqlDatabase::database(to.connectionName(), false).rollback();
        report.copiedSubjects = 0;
        return report;
    }

    MeasurementTable target(to.connectionName());
    QHash<QString, MeasurementRow> heldRows;
    // The target's rows keyed by file, the key they are matched on.
    for (MeasurementRow& row : target.all()) heldRows.insert(row.file, row);
    std::vector<MeasurementRow> missing;
    for (const MeasurementRow& row : rows) {
        const auto there = heldRows.constFind(row.file);
        if (there == heldRows.constEnd()) {
            missing.push_back(row);
            continue;
        }
        const QStringList changes = changedRowFields(*there, row);
        if (!changes.isEmpty())
            report.differences << QString("measurement %1: %2 (kept: the target's values)")
                                      .arg(row.file, changes.join("; "));
    }
    // All missing rows go in one store call, whose text becomes the problem.
    if (!missing.empty()) report.problem = target.store(missing);
    // When store fails, copiedRows stays 0.
    if (report.problem.isEmpty()) report.copiedRows = int(missing.size());

    // What the target holds now of the source's.
    QSet<QString> codes;
    // Counted again from the target after the copy. For example, 10 source subjects of which 4
    // were already there and 6 were inserted give subjectsInTarget 10.
    for (const StoredSubject& subject : to.listAll()) codes.insert(subject.uniqueCode);
    for (const StoredSubject& subject : subjects)
        report.subjectsInTarget += codes.contains(subject.uniqueCode);
    QSet<QString> files;
    for (const MeasurementRow& row : target.all()) files.insert(row.file);
    for (const MeasurementRow& row : rows) report.rowsInTarget += files.contains(row.file);
    return report;
}

RecordingCheck checkRecordings(const std::vector<MeasurementRow>& rows,
                               const QString& recordingsFolder) {
    RecordingCheck check;
    for (const MeasurementRow& row : rows) {
        const QString named = QString("%1 (subject %2)").arg(row.file, row.subjectCode);
        // An empty hash means the file could not be read, and the recording is listed as
        // unreadable rather than changed.
        const QString sha256 = sha256OfFile(measurementPath(row.file, recordingsFolder));
        if (sha256.isEmpty())
            check.unreadable << named;
        else if (sha256 != row.sha256)
            check.changed << named;
        else
            ++check.verified;
    }
    return check;
}

QString refreshLocalCopy(const DatabaseLocation& server, const QString& copyPath) {
    // A fresh file beside the copy, renamed over it once whole: a reader never sees half.
    createPrivateFolder(QFileInfo(copyPath).absolutePath());
    // The temporary file sits in the copy's own folder, so the rename below moves it in place
    // instead of across file systems.
    QTemporaryFile fresh(copyPath + ".XXXXXX");
    // Failing to open or to restrict the file ends here, before any database is touched.
    if (!fresh.open() || !restrictToOwner(fresh))
        return "the local copy cannot be written: " + fresh.errorString();
    // Closed so that SQLite opens the file by name; the QTemporaryFile object keeps the name and
    // deletes the file at its end unless told otherwise.
    fresh.close();
    QString problem;
    {
        SubjectDatabase source(uniqueConnectionName("copy-source"), server);
        SubjectDatabase target(uniqueConnectionName("copy-target"), fresh.fileName());
        // The fresh file is empty, no database yet: open() creates the schema in it.
        problem = source.openReadOnly();
        if (problem.isEmpty()) problem = target.open();
        if (problem.isEmpty()) problem = copyDatabase(source, target).problem;
    }
    // On failure the temporary file is removed when fresh goes out of scope, and the old copy is
    // untouched.
    if (!problem.isEmpty()) return problem;
    // std::rename replaces an existing file, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(fresh.fileName()).constData(),
                    QFile::encodeName(copyPath).constData()) != 0)
        return "the local copy cannot be replaced: " + QString::fromLocal8Bit(std::strerror(errno));
    // The file now bears copyPath's name, so fresh must not remove anything when it ends.
    fresh.setAutoRemove(false);
    return QString();
}
