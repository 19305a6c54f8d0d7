// The start-up's connection to the subjects database.
#pragma once

#include <optional>

#include "DatabaseLocation.h"

class QWidget;

// The database the program works on: the one Tessaly.ini names, once it is open and its schema
// up to date (a server that wants a password it cannot find in ~/.pgpass asks for one; the
// password stays in memory). When a server cannot be reached, or the setting is malformed, a
// box says why and offers the last local copy, read-only, or quitting: nothing is ever written
// to a local file in the server's place. Nothing when the user quits. A local SQLite file is
// returned as it is, and opened by whoever uses it, as always.
std::optional<DatabaseLocation> connectDatabaseAtStart(QWidget* parent = nullptr);
