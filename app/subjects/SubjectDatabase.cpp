/*
 * Keeps one named connection per object and runs every read and change of the subject table "user"
 * through it. The constructor registers the connection, then open() or openReadOnly() opens it,
 * and only open() migrates the schema. Each query first calls usable(), which on a server tries to
 * reconnect a dropped connection. Changes are refused while read-only, and each successful change
 * announces itself on the subjects channel. update() writes only while the row version still
 * matches the one the caller read; otherwise it reports which fields changed in between.
 */
#include "SubjectDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cstdio>

#include "ChangeNotices.h"
#include "PrivateFiles.h"
#include "SchemaMigrations.h"

namespace {

// Identifiers in double quotes, as standard SQL has them: "user" is a reserved word elsewhere.
const char* const kColumns =
    "\"MedicalRecordNo\", \"name\", \"sex\", \"birthdate\", \"height\", \"weight\", "
    "\"youshice\", \"huance\"";
// A new row starts at row version 0, and the eight placeholders take the values in the same column
// order as kColumns.
const char* const kInsert =
    "INSERT INTO \"user\" (\"MedicalRecordNo\", \"name\", \"sex\", \"birthdate\", \"height\", "
    "\"weight\", \"youshice\", \"huance\", row_version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)";
// The row_version condition makes the update match no row when someone else saved after the caller
// read it. For example, the caller reads version 4, another save raises it to 5, and the bound 4
// then matches nothing. Raising the version on every save makes the next stale save fail the same
// way.
const char* const kUpdate =
    "UPDATE \"user\" SET \"name\" = ?, \"sex\" = ?, \"birthdate\" = ?, \"height\" = ?, "
    "\"weight\" = ?, \"youshice\" = ?, \"huance\" = ?, row_version = row_version + 1 "
    "WHERE \"MedicalRecordNo\" = ? AND row_version = ?";
const char* const kDelete = "DELETE FROM \"user\" WHERE \"MedicalRecordNo\" = ?";

// Reads the nine columns in the order every SELECT here produces them: the eight texts of
// kColumns, then the row version, or the literal 0 when the table has no row_version column.
StoredSubject subjectAt(const QSqlQuery& query) {
    auto text = [&](int column) { return query.value(column).toString(); };
    return {text(0), text(1), text(2),
            text(3), text(4), text(5),
            text(6), text(7), query.value(8).toLongLong()};
}

// Prints to standard output; what is printed directly before the error, so each caller's prefix
// carries its own separator.
void logFailure(const char* what, const QString& error) {
    std::printf("%s%s\r\n", what, error.toLocal8Bit().constData());
}

void logFailure(const char* what, const QSqlQuery& query) {
    logFailure(what, query.lastError().text());
}

QString serverUnreachable(const DatabaseLocation& location, const QSqlDatabase& db) {
    return QString("Failed to connect to the database server %1: %2")
        .arg(location.displayName(), db.lastError().text().trimmed());
}

}  // namespace

SubjectDatabase::SubjectDatabase(const QString& connectionName, const DatabaseLocation& location)
    : connectionName_(connectionName), location_(location), readOnly_(location.readOnly) {
    // A failure to register the connection is kept in connectProblem_, and open() and
    // openReadOnly() return it instead of reporting it here.
    addDatabaseConnection(connectionName_, location_, &connectProblem_);
}

SubjectDatabase::~SubjectDatabase() {
    // The handle must be gone before the connection can be removed without a warning.
    QSqlDatabase::database(connectionName_, false).close();
    QSqlDatabase::removeDatabase(connectionName_);
}

QString SubjectDatabase::open() {
    if (readOnly_) return openReadOnly();
    if (!connectProblem_.isEmpty()) return connectProblem_;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    const QString& path = location_.sqlitePath;
    // Only a local file that does not exist yet counts as created, and this decides both whether
    // the folder is made and whether owner-only permissions are set.
    const bool created = !location_.isServer() && !QFileInfo::exists(path);
    // The data folder may not exist yet on a first start.
    if (created) createPrivateFolder(QFileInfo(path).absolutePath());
    if (!db.open())
        return location_.isServer() ? serverUnreachable(location_, db)
                                    : "Failed to open VuziRO.db!";
    if (created) restrictToOwner(path);  // before any subject is stored
    // Checked before migrating, so that a failure can tell a new file without a table from an
    // existing one.
    const bool hadSubjects = db.tables(QSql::Tables).contains("user");
    const QString problem = migrateSchema(db);
    if (problem.isEmpty()) {
        opened_ = true;
        return QString();
    }
    std::printf("Failed to migrate VuziRO.db: %s\r\n", problem.toLocal8Bit().constData());
    if (!hadSubjects) return "Failed to create user table in VuziRO.db!";
    return "Failed to update VuziRO.db: " + problem;
}

QString SubjectDatabase::openReadOnly() {
    readOnly_ = true;
    if (!connectProblem_.isEmpty()) return connectProblem_;
    const QString& path = location_.sqlitePath;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // Only a local file gets read-only connect options. A server is opened as configured, and
    // read-only there rests on readOnly_ refusing every change.
    if (!location_.isServer()) {
        if (!QFileInfo(path).isFile()) return path + " does not exist";
        DatabaseLocation readOnly = location_;
        readOnly.readOnly = true;
        db.setConnectOptions(connectOptionsOf(readOnly));
    }
    if (!db.open())
        return location_.isServer() ? serverUnreachable(location_, db)
                                    : "Failed to open VuziRO.db!";
    if (!db.tables(QSql::Tables).contains("user"))
        return location_.displayName() + " holds no user table";
    // A file that was never migrated has no row_version column, and the SELECTs then read a
    // constant 0 in its place.
    hasRowVersion_ = db.record("user").indexOf("row_version") >= 0;
    opened_ = true;
    return QString();
}

bool SubjectDatabase::usable() const {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // A local file is never reopened here: its open state is the whole answer.
    if (!location_.isServer()) return db.isOpen();
    // A trivial query confirms the server still answers. opened_ keeps a handle that never opened
    // successfully from counting as usable.
    if (opened_ && db.isOpen() && QSqlQuery(db).exec("SELECT 1")) return true;
    db.close();
    // The schema was brought up to date by whoever connected first (start-up or open()).
    opened_ = db.open();
    return opened_;
}

QString SubjectDatabase::unreachable() const {
    const QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    const QString problem =
        location_.isServer()
            ? serverUnreachable(location_, db)
            : QString("Failed to open %1: %2").arg(location_.sqlitePath, db.lastError().text());
    // With an empty prefix, logFailure prints the message exactly as it is returned.
    logFailure("", problem);
    return problem;
}

QString SubjectDatabase::refusedWhileReadOnly() const {
    return "只读：数据库服务器不可达，正在使用本地副本，不能修改。";
}

// The age is derived from the birth date against currentYear by subjectAge, and every other field
// is passed on as stored.
SubjectRecord subjectRecordOf(const StoredSubject& s, int currentYear) {
    return {s.uniqueCode,   s.name,
            s.gender,       QString::number(subjectAge(s.birthDate, currentYear)),
            s.height,       s.weight,
            s.dominantSide, s.affectedSide};
}

QList<StoredSubject> SubjectDatabase::listAll() const {
    QList<StoredSubject> subjects;
    // Tries to reconnect a lost server connection. The result is not checked, so a failed
    // reconnect shows up as the failure of the query below.
    usable();
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    // %2 is either the row_version column or a constant 0, so that subjectAt always finds a ninth
    // column.
    if (!query.exec(QString("SELECT %1, %2 FROM \"user\"")
                        .arg(kColumns, hasRowVersion_ ? "row_version" : "0"))) {
        logFailure("Failed to list users with error ", query);
        return subjects;
    }
    while (query.next()) subjects << subjectAt(query);
    return subjects;
}

bool SubjectDatabase::codeExists(const QString& uniqueCode) const {
    return find(uniqueCode).has_value();
}

std::optional<StoredSubject> SubjectDatabase::find(const QString& uniqueCode) const {
    usable();
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.prepare(QString("SELECT %1, %2 FROM \"user\" WHERE \"MedicalRecordNo\" = ?")
                      .arg(kColumns, hasRowVersion_ ? "row_version" : "0"));
    query.addBindValue(uniqueCode);
    if (!query.exec()) {
        logFailure("Failed to look up user with error ", query);
        return std::nullopt;
    }
    // An empty result means no subject has this code. A failed query above also gives nullopt.
    if (!query.next()) return std::nullopt;
    return subjectAt(query);
}

QString SubjectDatabase::insert(const StoredSubject& subject) {
    if (readOnly_) return refusedWhileReadOnly();
    if (!usable()) return unreachable();
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery query(db);
    query.prepare(kInsert);
    for (const QString& value :
         {subject.uniqueCode, subject.name, subject.gender, subject.birthDate, subject.height,
          subject.weight, subject.dominantSide, subject.affectedSide})
        query.addBindValue(value);
    if (!query.exec()) {
        logFailure("Failed to insert new user with error ", query);
        return query.lastError().text();
    }
    // The notice is sent only after the insert succeeded, so other listeners never hear of a row
    // that was not stored.
    announceChange(db, kSubjectsChannel);
    return QString();
}

QString SubjectDatabase::update(const StoredSubject& changed, const StoredSubject& asLoaded) {
    if (readOnly_) return refusedWhileReadOnly();
    if (!usable()) return unreachable();
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery query(db);
    query.prepare(kUpdate);
    // Bound in the order of kUpdate's placeholders: the seven fields, then the code for the WHERE
    // clause, then the version bound below.
    for (const QString& value :
         {changed.name, changed.gender, changed.birthDate, changed.height, changed.weight,
          changed.dominantSide, changed.affectedSide, changed.uniqueCode})
        query.addBindValue(value);
    query.addBindValue(asLoaded.rowVersion);
    if (!query.exec()) {
        logFailure("Failed to update user info! ", query);
        return query.lastError().text();
    }
    // No affected row means either that the code is not stored or that the version has moved; the
    // lookup below tells which.
    if (query.numRowsAffected() > 0) {
        announceChange(db, kSubjectsChannel);
        return QString();
    }
    const std::optional<StoredSubject> stored = find(changed.uniqueCode);
    if (!stored) {
        logFailure("Failed to update user info! no user ", changed.uniqueCode);
        return QString("no subject with the code %1").arg(changed.uniqueCode);
    }
    // Compares what the caller read with what is stored now, so each line shows the other save's
    // value after the arrow.
    QStringList changes = changedSubjectFields(asLoaded, *stored);
    // Equal fields with a raised version mean someone saved the same content again, and this line
    // still explains why the save was refused.
    if (changes.isEmpty()) changes << "（内容相同，但已被重新保存）";
    logFailure("Refused to overwrite a change of user ", changed.uniqueCode);
    return QString("%1，保存会覆盖这些修改，因此未保存：\n%2\n请重新打开该用户后再修改。")
        .arg(kChangedElsewhere, changes.join('\n'));
}

QString SubjectDatabase::remove(const QString& uniqueCode) {
    if (readOnly_) return refusedWhileReadOnly();
    if (!usable()) return unreachable();
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery query(db);
    query.prepare(kDelete);
    query.addBindValue(uniqueCode);
    if (!query.exec()) {
        logFailure("Failed to delete user with error ", query);
        return query.lastError().text();
    }
    announceChange(db, kSubjectsChannel);
    return QString();
}

QStringList changedSubjectFields(const StoredSubject& before, const StoredSubject& after) {
    // Member pointers pair each label with its field, so that one loop compares all seven fields;
    // the code and the row version are not compared.
    const std::pair<const char*, QString StoredSubject::*> fields[] = {
        {"姓名", &StoredSubject::name},          {"性别", &StoredSubject::gender},
        {"出生日期", &StoredSubject::birthDate}, {"身高", &StoredSubject::height},
        {"体重", &StoredSubject::weight},        {"优势侧", &StoredSubject::dominantSide},
        {"患侧", &StoredSubject::affectedSide}};
    QStringList changes;
    for (const auto& [label, member] : fields)
        if (before.*member != after.*member)
            changes << QString("%1：%2 → %3").arg(label, before.*member, after.*member);
    return changes;
}

// Recognises the refusal only by these substrings of the driver's message text.
bool isPasswordRefusal(const QString& openProblem) {
    return openProblem.contains("no password supplied") ||
           openProblem.contains("password authentication failed");
}
