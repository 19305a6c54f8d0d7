/*
 * Reads and writes the measurement table through a named connection that SubjectDatabase has
 * already opened, binding every value. store replaces rows inside one transaction. select serves
 * find, all and ofSubject, while rename and remove each run one statement. Each successful write
 * calls announceChange on the measurements channel. The free functions build the ISO start text
 * and convert between a recording's path and its key.
 */
#include "MeasurementTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "ChangeNotices.h"

namespace {

// The insert names these columns, so bindRow must bind exactly thirteen values in this order, one
// for each of the thirteen placeholders.
const char* const kColumns =
    "file, subject_code, started, duration_s, frame_rate, frames, missed_frames, mode, "
    "plate_serial, sha256, program_version, protocol, workstation";

// Read by name: a file opened read-only before its last migration lacks the newer columns.
MeasurementRow rowAt(const QSqlQuery& query, const QSqlRecord& columns) {
    // A column that the result lacks yields a null QVariant, which converts to an empty text or 0.
    auto value = [&](const char* name) {
        const int index = columns.indexOf(name);
        return index < 0 ? QVariant() : query.value(index);
    };
    MeasurementRow row;
    row.file = value("file").toString();
    row.subjectCode = value("subject_code").toString();
    row.started = value("started").toString();
    row.durationSeconds = value("duration_s").toDouble();
    row.frameRate = value("frame_rate").toInt();
    row.frames = value("frames").toLongLong();
    row.missedFrames = value("missed_frames").toLongLong();
    row.mode = value("mode").toInt();
    row.plateSerial = value("plate_serial").toString();
    row.sha256 = value("sha256").toString();
    row.programVersion = value("program_version").toString();
    row.protocol = value("protocol").toString();
    row.workstation = value("workstation").toString();
    return row;
}

// An unknown plate, hash or version is an empty text; a missing file, subject or start stays
// NULL, which the table refuses.
QString textOrEmpty(const QString& value) { return value.isNull() ? QString("") : value; }

void bindRow(QSqlQuery& query, const MeasurementRow& row) {
    query.addBindValue(row.file);
    query.addBindValue(row.subjectCode);
    query.addBindValue(row.started);
    query.addBindValue(row.durationSeconds);
    query.addBindValue(row.frameRate);
    query.addBindValue(row.frames);
    query.addBindValue(row.missedFrames);
    query.addBindValue(row.mode);
    // Only the optional texts pass through textOrEmpty; file, subject and start are bound as they
    // are.
    query.addBindValue(textOrEmpty(row.plateSerial));
    query.addBindValue(textOrEmpty(row.sha256));
    query.addBindValue(textOrEmpty(row.programVersion));
    query.addBindValue(textOrEmpty(row.protocol));
    query.addBindValue(textOrEmpty(row.workstation));
}

QString failure(const QSqlQuery& query) { return query.lastError().text(); }

// Runs statement with values bound in order; an empty text or the failure.
QString execute(const QSqlDatabase& db, const QString& statement, const QVariantList& values) {
    QSqlQuery query(db);
    query.prepare(statement);
    for (const QVariant& value : values) query.addBindValue(value);
    // Empty on success, the driver's error text otherwise.
    return query.exec() ? QString() : failure(query);
}

// A change that is made is told to the other workstations.
QString executeAndAnnounce(const QSqlDatabase& db, const QString& statement,
                           const QVariantList& values) {
    const QString problem = execute(db, statement, values);
    // Announced only after a statement that succeeded.
    if (problem.isEmpty()) announceChange(db, kMeasurementsChannel);
    return problem;
}

}  // namespace

QString isoWithOffset(const QDateTime& time) {
    // Converting to a fixed offset equal to its own keeps the clock time and makes the ISO text
    // carry that offset.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QString measurementKey(const QString& path, const QString& recordingsFolder) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString folder = QDir::cleanPath(QFileInfo(recordingsFolder).absoluteFilePath());
    // The added slash keeps a sibling folder out. With folder /data/rec, the path
    // /data/rec/a/b.raw gives a/b.raw, while /data/rec2/c.raw keeps its absolute path.
    if (absolute.startsWith(folder + "/")) return absolute.mid(folder.size() + 1);
    return absolute;
}

QString measurementPath(const QString& key, const QString& recordingsFolder) {
    // The reverse of measurementKey: an absolute key is a file outside the folder and is returned
    // as is.
    if (QDir::isAbsolutePath(key)) return key;
    return QDir::cleanPath(recordingsFolder) + "/" + key;
}

QString MeasurementTable::store(const std::vector<MeasurementRow>& rows) const {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (!db.transaction()) return "no transaction: " + db.lastError().text();
    // Prepared once for all rows, and kept until the transaction has ended: a server cannot
    // free a prepared statement inside a failed transaction.
    QSqlQuery remove(db), insert(db);
    remove.prepare("DELETE FROM measurement WHERE file = ?");
    insert.prepare(
        QString("INSERT INTO measurement (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kColumns));
    QString problem;
    // Each row first loses any row with its file and is then inserted, so storing a key again
    // replaces that row rather than duplicating it. The first failing statement stops the loop.
    for (const MeasurementRow& row : rows) {
        remove.addBindValue(row.file);
        if (!remove.exec()) {
            problem = failure(remove);
            break;
        }
        bindRow(insert, row);
        if (!insert.exec()) {
            problem = failure(insert);
            break;
        }
    }
    // Commit is tried only when every statement worked. With two rows whose second insert fails,
    // the rollback also undoes the first row's delete and insert, so nothing changes.
    const bool committed = problem.isEmpty() && db.commit();
    if (committed) {
        // Other workstations are told only after a successful commit.
        announceChange(db, kMeasurementsChannel);
        return QString();
    }
    if (problem.isEmpty()) problem = "commit: " + db.lastError().text();
    db.rollback();
    return problem;
}

std::vector<MeasurementRow> MeasurementTable::select(const QString& where,
                                                     const QString& value) const {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    std::vector<MeasurementRow> rows;
    // A schema without the table gives no rows rather than a failing query.
    if (!db.tables(QSql::Tables).contains("measurement")) return rows;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // where is pasted in as text and may hold one placeholder, which is bound to value only when
    // where is not empty.
    query.prepare(QString("SELECT * FROM measurement %1 ORDER BY started, file").arg(where));
    if (!where.isEmpty()) query.addBindValue(value);
    if (!query.exec()) return rows;
    const QSqlRecord columns = query.record();
    while (query.next()) rows.push_back(rowAt(query, columns));
    return rows;
}

std::optional<MeasurementRow> MeasurementTable::find(const QString& file) const {
    std::vector<MeasurementRow> rows = select("WHERE file = ?", file);
    if (rows.empty()) return std::nullopt;
    // store keeps one row per key, so the first row is that key's row.
    return rows.front();
}

std::vector<MeasurementRow> MeasurementTable::all() const { return select(QString(), QString()); }

std::vector<MeasurementRow> MeasurementTable::ofSubject(const QString& subjectCode) const {
    return select("WHERE subject_code = ?", subjectCode);
}

QString MeasurementTable::rename(const QString& file, const QString& newFile) const {
    // An UPDATE that matches no row still succeeds, so a file without a row returns an empty text.
    return executeAndAnnounce(QSqlDatabase::database(connectionName_, false),
                              "UPDATE measurement SET file = ? WHERE file = ?", {newFile, file});
}

QString MeasurementTable::remove(const QString& file) const {
    return executeAndAnnounce(QSqlDatabase::database(connectionName_, false),
                              "DELETE FROM measurement WHERE file = ?", {file});
}
