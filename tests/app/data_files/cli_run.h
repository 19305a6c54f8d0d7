// tessaly-cli (TESSALY_CLI_PATH is its path), or another program, run by the tests: exit
// status, standard output and standard error.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

struct CliRun {
    int status = -1;  // -1 when it did not end normally within the time
    QByteArray out;
    QByteArray err;
};

inline CliRun runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    CliRun run;
    if (!process.waitForFinished(120000)) return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline CliRun cli(const QStringList& arguments) { return runProgram(TESSALY_CLI_PATH, arguments); }

// const, so that [] reads (QJsonValue) rather than refers (QJsonValueRef).
inline const QJsonObject jsonOf(const CliRun& run) {
    return QJsonDocument::fromJson(run.out).object();
}
