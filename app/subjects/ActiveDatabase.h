// The database this process works on: the setting "[database] url=" of Tessaly.ini (empty: the
// SQLite file VuziRO.db in the data folder), unless start-up (the program, after asking for a
// password or choosing the read-only copy) or tessaly-cli --database chose another. Like the
// folders, it is the process's, resolved once.
#pragma once

#include <QString>

#include "DatabaseLocation.h"

// The key in Tessaly.ini; the value is a URL without password.
constexpr const char* kDatabaseUrlKey = "database/url";

// The stored URL of iniPath, trimmed; empty when none is set.
QString storedDatabaseUrl(const QString& iniPath);

// The location iniPath's setting names: the data folder's VuziRO.db without one; a malformed
// setting gives a location whose unusable text says why (it is never replaced by the local
// file, which would split the clinic's records).
DatabaseLocation databaseOfSetting(const QString& iniPath);

// The process's database (see above), and the choice that replaces it.
const DatabaseLocation& activeDatabase();
void setActiveDatabase(const DatabaseLocation& location);

// The last local copy of a server's subjects and rows, in the data folder: VuziRO-copy.db.
QString serverCopyPath();
// That copy as a read-only location.
DatabaseLocation serverCopyLocation();

// What a connection test found: connected (and the schema's state) or why not.
struct ConnectionCheck {
    bool connected = false;
    bool needsPassword = false;  // refused for want of a password
    QString text;                // for the settings dialog, in Chinese
};
// Connects to location without changing anything and reads its schema version.
ConnectionCheck checkConnection(const DatabaseLocation& location);
