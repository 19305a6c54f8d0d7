/*
 * Parses database URLs into DatabaseLocation values, writes them back out, and registers Qt SQL
 * connections for them. parseDatabaseUrl accepts "sqlite:PATH", made absolute, or a
 * postgresql/postgres URL. It refuses a password, an sslmode outside its list, or a missing user,
 * host or database name. url() and displayName() turn a location back into text.
 * addDatabaseConnection registers a connection but does not open it: the driver comes from
 * sqlDriverName and the options from connectOptionsOf. uniqueConnectionName gives each caller a
 * name of its own.
 */
#include "DatabaseLocation.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace {

// parseDatabaseUrl checks for and strips this prefix and url() puts it back, so
// "sqlite:/home/a/VuziRO.db" comes back unchanged once its path is absolute.
const char* const kSqliteScheme = "sqlite:";
// Another program (tessaly-cli record, a second window) may be writing: wait for it.
const char* const kSqliteBusyTimeout = "QSQLITE_BUSY_TIMEOUT=5000";
// libpq's least: an unreachable server holds the caller up for this long at most.
constexpr int kConnectTimeoutSeconds = 3;
// The only sslmode words parseDatabaseUrl accepts, compared case-sensitively, so "Require" is
// refused.
const QStringList kSslModes{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

// Returns false so that a bool function can end with "return fail(...)"; a null problem pointer
// only drops the text.
bool fail(QString* problem, const QString& text) {
    if (problem) *problem = text;
    return false;
}

}  // namespace

DatabaseLocation::DatabaseLocation(const QString& path) : sqlitePath(path) {}

QString DatabaseLocation::url() const {
    // The path is appended as stored, with no URL escaping.
    if (!isServer()) return kSqliteScheme + sqlitePath;
    QUrl url;
    url.setScheme("postgresql");
    url.setUserName(user);
    url.setHost(host);
    url.setPort(port);
    // The database name becomes the URL path; parseDatabaseUrl strips the leading slash again.
    url.setPath("/" + databaseName);
    // No password is ever set here, so the URL written to Tessaly.ini never carries one.
    if (!sslmode.isEmpty()) url.setQuery("sslmode=" + sslmode);
    return url.toString();
}

QString DatabaseLocation::displayName() const {
    if (!isServer()) return sqlitePath;
    // The two-argument arg fills %1 and %2 in one pass, then the port and the name, e.g.
    // "clinic@db1:5432/tessaly".
    return QString("%1@%2:%3/%4").arg(user, host).arg(port).arg(databaseName);
}

std::optional<DatabaseLocation> parseDatabaseUrl(const QString& text, QString* problem) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(kSqliteScheme)) {
        // qstrlen("sqlite:") is 7, so the path is everything after the colon; "sqlite:" alone
        // leaves it empty.
        const QString path = trimmed.mid(int(qstrlen(kSqliteScheme)));
        if (path.isEmpty()) {
            fail(problem, "sqlite: needs the path of the database file");
            return std::nullopt;
        }
        // A relative path is resolved against the current working directory now, so the location
        // names one file wherever it is used later.
        return DatabaseLocation(QFileInfo(path).absoluteFilePath());
    }
    // StrictMode makes a malformed URL invalid instead of quietly corrected.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "postgresql" && url.scheme() != "postgres")) {
        fail(problem, QString("%1: not a database URL (sqlite:PATH or "
                              "postgresql://user@host:port/dbname)")
                          .arg(trimmed));
        return std::nullopt;
    }
    if (!url.password().isEmpty()) {
        fail(problem,
             "the URL carries a password, which would be stored in plain text: put it in "
             "~/.pgpass (or type it when asked) and leave it out of the URL");
        return std::nullopt;
    }
    DatabaseLocation location;
    location.engine = DatabaseLocation::Engine::Postgres;
    location.user = url.userName();
    location.host = url.host();
    // With no port in the URL the result is 5432, PostgreSQL's default.
    location.port = url.port(5432);
    // "/tessaly" becomes "tessaly"; a longer path such as "/a/b" keeps a slash and is refused
    // below.
    location.databaseName = url.path().mid(1);
    // Any query item other than sslmode is ignored.
    location.sslmode = QUrlQuery(url).queryItemValue("sslmode");
    // Handed to libpq inside its option string: only its own words, nothing that adds options.
    if (!location.sslmode.isEmpty() && !kSslModes.contains(location.sslmode)) {
        fail(problem,
             QString("sslmode=%1: not one of %2").arg(location.sslmode, kSslModes.join(", ")));
        return std::nullopt;
    }
    if (location.user.isEmpty() || location.host.isEmpty() || location.databaseName.isEmpty() ||
        location.databaseName.contains('/')) {
        fail(problem, QString("%1: the URL needs a user, a host and a database name "
                              "(postgresql://user@host:port/dbname)")
                          .arg(trimmed));
        return std::nullopt;
    }
    return location;
}

QString sqlDriverName(DatabaseLocation::Engine engine) {
    return engine == DatabaseLocation::Engine::Postgres ? "QPSQL" : "QSQLITE";
}

QString connectOptionsOf(const DatabaseLocation& location) {
    if (!location.isServer())
        return location.readOnly ? QString("QSQLITE_OPEN_READONLY;") + kSqliteBusyTimeout
                                 : QString(kSqliteBusyTimeout);
    // Example result: "connect_timeout=3;application_name=Tessaly;sslmode=require".
    QStringList options{QString("connect_timeout=%1").arg(kConnectTimeoutSeconds),
                        "application_name=Tessaly"};
    if (!location.sslmode.isEmpty()) options << "sslmode=" + location.sslmode;
    return options.join(';');
}

bool addDatabaseConnection(const QString& connectionName, const DatabaseLocation& location,
                           QString* problem) {
    // An unusable location is refused before any driver is looked up, with its own text as the
    // problem.
    if (!location.unusable.isEmpty()) return fail(problem, location.unusable);
    const QString driver = sqlDriverName(location.engine);
    if (!QSqlDatabase::isDriverAvailable(driver))
        return fail(problem, QString("Qt has no %1 driver (install the package %2)")
                                 .arg(driver, location.isServer() ? "libqt5sql5-psql"
                                                                  : "libqt5sql5-sqlite"));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    db.setConnectOptions(connectOptionsOf(location));
    if (!location.isServer()) {
        db.setDatabaseName(location.sqlitePath);
        // The connection is not opened here; the caller opens it and sees any failure then.
        return true;
    }
    db.setHostName(location.host);
    db.setPort(location.port);
    db.setDatabaseName(location.databaseName);
    db.setUserName(location.user);
    // An empty password is left unset, so libpq may still find one in ~/.pgpass.
    if (!location.password.isEmpty()) db.setPassword(location.password);
    return true;
}

QString uniqueConnectionName(const char* purpose) {
    // The counter is atomic, so two threads never draw the same number; the first call gives e.g.
    // "watcher-1".
    static std::atomic<int> counter{0};
    return QString("%1-%2").arg(purpose).arg(++counter);
}
