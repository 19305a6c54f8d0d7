// The subject's record on the command line: a recording's measurement row (info), whether a
// file is still the one recorded (verify), a follow-up against its baseline (compare) and a
// subject's measurements over time (history). The rows are read from the active database
// (ActiveDatabase.h): the program's, or the one --database names.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <cstdio>

// The recording's row as JSON, null when it has none.
QJsonValue measurementJsonOf(const QString& path);

// Exit 0 when the file's SHA-256 is its row's, 1 when it differs, there is no row or the file
// cannot be read.
int verifyCommand(const QString& path, std::FILE* out, std::FILE* err);

// arguments after "compare": --baseline A.raw [B.raw ...] --follow-up C.raw [--json]
// [--lowpass F].
int compareCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

// arguments after "history": CODE [--json] [--lowpass F].
int historyCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);
