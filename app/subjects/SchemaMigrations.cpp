#include "SchemaMigrations.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "ChangeNotices.h"

namespace {

struct Migration {
    int version;
    std::vector<const char*> statements;
};

// Append only: a migration that has shipped is never changed, a change is a new migration.
const std::vector<Migration>& migrations() {
    static const std::vector<Migration> all = {
        // The subjects, as the program has always created them (kept where they exist).
        {1,
         {"CREATE TABLE IF NOT EXISTS \"user\" (\"MedicalRecordNo\" TEXT NOT NULL, \"name\" TEXT "
          "NOT NULL, \"sex\" TEXT NOT NULL, \"birthdate\" TEXT NOT NULL, \"height\" TEXT NOT "
          "NULL, \"weight\" TEXT NOT NULL, \"youshice\" TEXT NOT NULL, \"huance\" TEXT NOT NULL, "
          "CONSTRAINT user_pk PRIMARY KEY (\"MedicalRecordNo\"))"}},
        // One row per recording that belongs to a subject.
        {2,
         {"CREATE TABLE measurement (file TEXT NOT NULL, subject_code TEXT NOT NULL, started "
          "TEXT NOT NULL, duration_s DOUBLE PRECISION NOT NULL, frame_rate INTEGER NOT NULL, "
          "frames BIGINT NOT NULL, missed_frames BIGINT NOT NULL, mode INTEGER NOT NULL, "
          "plate_serial TEXT NOT NULL, sha256 TEXT NOT NULL, program_version TEXT NOT NULL, "
          "protocol TEXT NOT NULL, CONSTRAINT measurement_pk PRIMARY KEY (file))",
          "CREATE INDEX measurement_subject ON measurement (subject_code)"}},
        // Workstations sharing a server: a subject's row version refuses a save over a change
        // made elsewhere; a measurement row names the workstation that recorded it.
        {3,
         {"ALTER TABLE \"user\" ADD COLUMN row_version BIGINT NOT NULL DEFAULT 0",
          "ALTER TABLE measurement ADD COLUMN workstation TEXT NOT NULL DEFAULT ''"}},
    };
    return all;
}

const char* const kCreateVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL, applied TEXT NOT "
    "NULL, CONSTRAINT schema_version_pk PRIMARY KEY (version))";

// Workstations starting together on a new server would each migrate it: the first one holds
// this lock until its transaction ends, the others then find the schema up to date.
const char* const kServerMigrationLock = "SELECT pg_advisory_xact_lock(735102)";

QString failure(const QSqlQuery& query, const QString& what) {
    return QString("%1: %2").arg(what, query.lastError().text());
}

QString versionProblem(int current) {
    if (current < 0) return "the schema version cannot be read";
    if (current > latestSchemaVersion())
        return QString("the database has schema version %1; this program knows up to %2")
            .arg(current)
            .arg(latestSchemaVersion());
    return QString();
}

}  // namespace

int latestSchemaVersion() { return migrations().back().version; }

int schemaVersion(const QSqlDatabase& db) {
    if (!db.tables(QSql::Tables).contains("schema_version")) return 0;
    QSqlQuery query(db);
    if (!query.exec("SELECT MAX(version) FROM schema_version") || !query.next()) return -1;
    return query.value(0).toInt();  // NULL (no row yet) reads as 0
}

QString migrateSchema(QSqlDatabase& db) {
    int current = schemaVersion(db);
    if (current == latestSchemaVersion()) return QString();
    if (const QString problem = versionProblem(current); !problem.isEmpty()) return problem;
    if (!db.transaction()) return "no transaction: " + db.lastError().text();
    QString problem;
    QSqlQuery query(db);
    if (isServerConnection(db)) {
        if (!query.exec(kServerMigrationLock)) problem = failure(query, "lock");
        current = schemaVersion(db);  // another workstation may have migrated meanwhile
        if (problem.isEmpty()) problem = versionProblem(current);
    }
    if (problem.isEmpty() && !query.exec(kCreateVersionTable))
        problem = failure(query, "schema_version");
    for (const Migration& migration : migrations()) {
        if (!problem.isEmpty()) break;
        if (migration.version <= current) continue;
        for (const char* statement : migration.statements) {
            if (query.exec(statement)) continue;
            problem = failure(query, QString("migration %1").arg(migration.version));
            break;
        }
        if (!problem.isEmpty()) break;
        query.prepare("INSERT INTO schema_version (version, applied) VALUES (?, ?)");
        query.addBindValue(migration.version);
        query.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        if (!query.exec()) problem = failure(query, QString("migration %1").arg(migration.version));
    }
    query.finish();
    if (problem.isEmpty() && db.commit()) return QString();
    if (problem.isEmpty()) problem = "commit: " + db.lastError().text();
    db.rollback();
    return problem;
}
