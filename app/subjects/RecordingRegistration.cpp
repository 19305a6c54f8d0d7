/*
 * Builds measurement rows from finished recordings or from recording files already on disk, and
 * writes, renames or removes them through MeasurementTable. Each change goes through changeTable,
 * which opens a new SubjectDatabase connection under a unique name, refuses on the read-only copy
 * and runs one table call. Rename and delete first move or remove the side file. They then touch
 * the table only when the database can already hold rows.
 */
#include "RecordingRegistration.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include "ActiveDatabase.h"
#include "AppConstants.h"
#include "RecordingReader.h"
#include "SubjectDatabase.h"

namespace {

// A rate of 0 or less gives 0 seconds instead of a division by zero; 3000 frames at 100 give 30
// seconds.
double durationOf(qint64 frames, int rate) { return rate > 0 ? double(frames) / rate : 0.0; }

QJsonObject sideFileOf(const QString& path) {
    QFile side(recordingSidePath(path));
    if (!side.open(QIODevice::ReadOnly)) return {};
    // At most 65536 bytes are read. A missing, unreadable or unparsable side file gives an empty
    // object, whose values read as empty or 0.
    return QJsonDocument::fromJson(side.read(65536)).object();
}

// A server is always there to keep in step; a file only once it was made.
bool holdsRows(const DatabaseLocation& database) {
    // A SQLite file that does not exist yet holds no rows to rename or remove, so the table is not
    // opened.
    return database.isServer() || QFileInfo::exists(database.sqlitePath);
}

// Runs change on the table of the opened database; an empty text or the failure.
template <typename Change>
QString changeTable(const MeasurementStore& store, Change change) {
    SubjectDatabase database(uniqueConnectionName("measurements"), store.database);
    const QString opened = database.open();
    // The connection can be read-only while open reported no error; that case is refused here, so
    // nothing is written to the read-only copy.
    if (database.readOnly() && opened.isEmpty())
        return "只读：数据库服务器不可达，测量记录不能写入。";
    if (!opened.isEmpty()) return opened;
    return change(MeasurementTable(database.connectionName()));
}

}  // namespace

MeasurementStore programMeasurementStore() { return {activeDatabase(), app::dataDirectory()}; }

QString thisWorkstation() { return QSysInfo::machineHostName(); }

QString sha256OfFile(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A file that cannot be opened or fully read gives an empty text, which store then writes as
    // an empty hash.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return QString();
    return QString::fromLatin1(hash.result().toHex());
}

std::vector<MeasurementRow> measurementRowsOf(const FinishedRecording& finished,
                                              const QString& recordingsFolder) {
    std::vector<MeasurementRow> rows;
    for (const PlateRecordingSummary& file : finished.files) {
        MeasurementRow row;
        row.file = measurementKey(file.file, recordingsFolder);
        row.subjectCode = finished.subjectCode;
        // A recording that got no frame has no first frame to date it by.
        row.started =
            file.started.isEmpty() ? isoWithOffset(QDateTime::currentDateTime()) : file.started;
        row.frameRate = file.rate;
        row.frames = file.frames;
        row.durationSeconds = durationOf(file.frames, file.rate);
        row.missedFrames = file.missed;
        row.mode = finished.measureMode;
        row.plateSerial = file.serial;
        row.sha256 = sha256OfFile(file.file);
        // Only rows of a recording just made carry the program's version; rows built by
        // measurementRowOfFile leave it empty.
        row.programVersion = app::productVersion();
        row.workstation = thisWorkstation();
        rows.push_back(row);
    }
    return rows;
}

QString registerRecording(const FinishedRecording& finished, const MeasurementStore& store) {
    // Without a subject or files this succeeds without opening the database.
    if (finished.subjectCode.isEmpty() || finished.files.empty()) return QString();
    const std::vector<MeasurementRow> rows = measurementRowsOf(finished, store.recordingsFolder);
    return changeTable(store, [&](const MeasurementTable& table) { return table.store(rows); });
}

std::optional<MeasurementRow> measurementRowOfFile(const QString& path, const QString& subjectCode,
                                                   const QString& recordingsFolder,
                                                   QString* problem) {
    RecordingFile file;
    const RecordingError opened = file.open(path);
    if (!opened.ok()) {
        if (problem) *problem = opened.message;
        return std::nullopt;
    }
    const QJsonObject side = sideFileOf(path);
    MeasurementRow row;
    row.file = measurementKey(path, recordingsFolder);
    row.subjectCode = subjectCode;
    row.started = side.value("started").toString();
    // Without a start in the side file, the file's last modification time dates the row.
    if (row.started.isEmpty()) row.started = isoWithOffset(QFileInfo(path).lastModified());
    row.frameRate = file.header().frameRate;
    row.frames = file.frameCount();
    row.durationSeconds = durationOf(row.frames, row.frameRate);
    // The side file's number is read as a double and truncated to whole frames.
    row.missedFrames = qint64(side.value("missed").toDouble());
    row.mode = file.header().measureMode;
    row.plateSerial = side.value("serial").toString();
    row.sha256 = sha256OfFile(path);
    row.workstation = thisWorkstation();
    return row;
}

QString assignRecording(const QString& path, const QString& subjectCode,
                        const MeasurementStore& store) {
    QString problem;
    const std::optional<MeasurementRow> row =
        measurementRowOfFile(path, subjectCode, store.recordingsFolder, &problem);
    if (!row) return problem;
    // store replaces a row with the same key, so assigning a file again moves it to the new
    // subject.
    return changeTable(store, [&](const MeasurementTable& table) { return table.store({*row}); });
}

QString renameRecordingRow(const QString& oldPath, const QString& newPath,
                           const MeasurementStore& store) {
    // The side file is moved first; whether that succeeds does not change the result.
    QFile::rename(recordingSidePath(oldPath), recordingSidePath(newPath));
    if (!holdsRows(store.database)) return QString();  // no rows to keep in step
    return changeTable(store, [&](const MeasurementTable& table) {
        return table.rename(measurementKey(oldPath, store.recordingsFolder),
                            measurementKey(newPath, store.recordingsFolder));
    });
}

QString forgetRecordingRow(const QString& path, const MeasurementStore& store) {
    QFile::remove(recordingSidePath(path));
    if (!holdsRows(store.database)) return QString();
    return changeTable(store, [&](const MeasurementTable& table) {
        return table.remove(measurementKey(path, store.recordingsFolder));
    });
}

std::optional<MeasurementRow> measurementOf(const QString& path, const MeasurementStore& store) {
    SubjectDatabase database(uniqueConnectionName("measurements"), store.database);
    // Any failure to open read-only counts as no row.
    if (!database.openReadOnly().isEmpty()) return std::nullopt;
    return MeasurementTable(database.connectionName())
        .find(measurementKey(path, store.recordingsFolder));
}
