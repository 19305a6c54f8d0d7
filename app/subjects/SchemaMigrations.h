// The database's schema, built by numbered migrations recorded in the table schema_version
// (one row per migration applied). Every statement is plain SQL that SQLite and PostgreSQL
// both accept: standard types, double-quoted identifiers, no engine-specific syntax. On a
// server, workstations migrating at once take turns (an advisory lock).
#pragma once

#include <QString>

class QSqlDatabase;

// The highest migration this program knows.
int latestSchemaVersion();

// The highest migration applied to db: 0 for a database without schema_version (made before
// migrations existed, or new), -1 when it cannot be read.
int schemaVersion(const QSqlDatabase& db);

// Applies every migration above the database's version, all in one transaction: a failure
// rolls every one of them back. A database at the latest version is not written at all.
// Returns an empty text, or the failure (a database newer than this program is one).
QString migrateSchema(QSqlDatabase& db);
