// Where the subjects and measurement rows live: the SQLite file in the data folder (the
// default, nothing to set up) or a PostgreSQL server that several workstations share. Written
// as a URL, "sqlite:PATH" or "postgresql://user@host:port/dbname?sslmode=require". A URL never
// carries a password: it is stored in Tessaly.ini and shown, so the password comes from
// ~/.pgpass (libpq reads it) or from a prompt and lives only in memory.
#pragma once

#include <QString>
#include <optional>

struct DatabaseLocation {
    enum class Engine { Sqlite, Postgres };

    // A path names a SQLite file, so that code and tests handing a file on keep working.
    DatabaseLocation(const QString& sqlitePath = QString());  // NOLINT: implicit on purpose

    Engine engine = Engine::Sqlite;
    QString sqlitePath;
    QString user;
    QString host;
    int port = 5432;
    QString databaseName;
    QString sslmode;   // passed to libpq as given; empty: libpq's default
    QString password;  // from a prompt, never from the URL, never written anywhere
    // Opened without writing: the last local copy while the server cannot be reached.
    bool readOnly = false;
    // Why no connection can be made (a malformed setting); empty for a usable location.
    QString unusable;

    bool isServer() const { return engine == Engine::Postgres; }
    // The URL without a password ("sqlite:PATH" or "postgresql://…").
    QString url() const;
    // What a message names: the file, or "user@host:port/dbname".
    QString displayName() const;
};

// The location a URL names; nothing, with *problem set, when the URL is malformed, of another
// scheme, or carries a password (which must not be stored).
std::optional<DatabaseLocation> parseDatabaseUrl(const QString& url, QString* problem);

// Qt's driver for the engine: "QSQLITE" or "QPSQL".
QString sqlDriverName(DatabaseLocation::Engine engine);

// The driver's options for location: SQLite waits for another writer (and opens read-only for
// the read-only copy); libpq gives up connecting after a few seconds, so the program stays
// usable when the server is gone, and gets sslmode.
QString connectOptionsOf(const DatabaseLocation& location);

// A connection name no other connection of this process has: purpose and a number, so that
// each use (and each thread) owns its connection.
QString uniqueConnectionName(const char* purpose);

// Adds the connection called connectionName for location (not yet opened): the driver, the
// file or server, the password when one was typed, and connectOptionsOf. False when Qt has no
// driver for the engine (the libqt5sql5-psql package is missing) or the location is unusable,
// with *problem set.
bool addDatabaseConnection(const QString& connectionName, const DatabaseLocation& location,
                           QString* problem);
