/*
 * Chooses the database the program works with and tests connections. activeDatabase reads the
 * location from the program ini on first use and keeps it in a function-local static, which
 * setActiveDatabase replaces. A missing or empty url setting means the local subject database. An
 * unparseable url yields a Postgres location whose unusable text names the ini path, the key and
 * the parser's problem. checkConnection opens a throwaway named connection and reports the schema
 * version or the error.
 */
#include "ActiveDatabase.h"

#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

#include "AppConstants.h"
#include "SchemaMigrations.h"
#include "SubjectDatabase.h"

namespace {

std::optional<DatabaseLocation>& chosen() {
    // Empty until the first activeDatabase or setActiveDatabase call.
    static std::optional<DatabaseLocation> location;
    return location;
}

}  // namespace

QString storedDatabaseUrl(const QString& iniPath) {
    // A missing ini file counts as no setting, so the local database is used.
    if (!QFileInfo::exists(iniPath)) return QString();
    return QSettings(iniPath, QSettings::IniFormat).value(kDatabaseUrlKey).toString().trimmed();
}

DatabaseLocation databaseOfSetting(const QString& iniPath) {
    const QString url = storedDatabaseUrl(iniPath);
    if (url.isEmpty()) return DatabaseLocation(app::subjectDatabase());
    QString problem;
    if (std::optional<DatabaseLocation> location = parseDatabaseUrl(url, &problem))
        return *location;
    DatabaseLocation broken;
    broken.engine = DatabaseLocation::Engine::Postgres;
    // The text reads "<ini path> [<key>]: <problem>".
    broken.unusable = QString("%1 [%2]: %3").arg(iniPath, kDatabaseUrlKey, problem);
    return broken;
}

const DatabaseLocation& activeDatabase() {
    // The ini is read only if nothing was chosen yet; a location set earlier wins.
    if (!chosen()) chosen() = databaseOfSetting(app::applicationIniPath(kProgramIni));
    return *chosen();
}

void setActiveDatabase(const DatabaseLocation& location) { chosen() = location; }

QString serverCopyPath() { return appFolders().data + "/VuziRO-copy.db"; }

DatabaseLocation serverCopyLocation() {
    DatabaseLocation copy(serverCopyPath());
    // The server copy is only ever opened for reading.
    copy.readOnly = true;
    return copy;
}

ConnectionCheck checkConnection(const DatabaseLocation& location) {
    const QString name = uniqueConnectionName("connection-check");
    ConnectionCheck check;
    {
        QString problem;
        if (addDatabaseConnection(name, location, &problem)) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            // A local file that does not exist yet is reported before any open is tried, since
            // opening a SQLite file would create it.
            if (!location.isServer() && !QFileInfo::exists(location.sqlitePath))
                check = {true, false,
                         "本机数据库文件尚不存在，首次启动时将创建：" + location.sqlitePath};
            else if (db.open()) {
                const int version = schemaVersion(db);
                check.connected = true;
                // A schema version of 0 is treated as an empty database whose tables the first
                // start creates.
                check.text = version == 0 ? QString("连接成功：数据库为空，首次启动时将创建表。")
                                          : QString("连接成功：架构版本 %1（本程序 %2）。")
                                                .arg(version)
                                                .arg(latestSchemaVersion());
            } else
                problem = db.lastError().text().trimmed();
            db.close();
        }
        if (!check.connected) {
            // Whether the failure was a refused password is judged from the driver's message.
            check.needsPassword = isPasswordRefusal(problem);
            check.text = "连接失败：" + problem;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}
