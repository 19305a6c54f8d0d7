// tessaly-cli's database: the option --database URL (any command; the URL of Tessaly.ini
// without it), the password prompt on the terminal when a server asks for one that ~/.pgpass
// does not give, and "db migrate", which copies a clinic's subjects and measurement rows from
// one database to another.
#pragma once

#include <QStringList>
#include <cstdio>

// Takes "--database URL" out of arguments and makes the chosen database the process's,
// asking on the terminal for a server's password when it wants one. False, after a message,
// when the URL is not understood.
bool takeDatabaseOption(QStringList& arguments, std::FILE* err);

// arguments after "db": migrate --from URL --to URL [--recordings FOLDER]. Exit 0 when every
// row is in the target and every recording could be read and is unchanged, 1 when something
// is reported (a row held with other values, a missing or changed recording, a failure), 2 for
// a wrong command line.
int databaseCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);
