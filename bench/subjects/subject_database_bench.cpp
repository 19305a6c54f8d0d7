// The subjects database at clinic scale on each engine: the subject list (every subject, as
// the chooser shows it) and a subject's history (its measurement rows) with N subjects and M
// measurement rows, on a SQLite file and on a PostgreSQL server the benchmark starts for itself
// (skipped, and said so, when the postgresql package is not installed). The target is under
// 100 ms for each. On the server also the local copy a workstation refreshes in the background
// after each burst of change notices.
//
//   bench_subject_database [--subjects N] [--rows M] [--repeat R]
//
// Defaults: 10000 subjects, 100000 rows, 20 repetitions (median and worst are printed).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "DatabaseTransfer.h"
#include "MeasurementTable.h"
#include "SubjectDatabase.h"
#include "bench_options.h"
#include "throwaway_postgres.h"

namespace {

struct Sizes {
    int subjects;
    int rows;
    int repeat;
};

QString codeOf(int i) { return QString("P%1").arg(i, 6, 10, QChar('0')); }

// Fills the opened database in one transaction through one prepared statement per table.
bool fill(const SubjectDatabase& database, const Sizes& sizes) {
    QSqlDatabase db = QSqlDatabase::database(database.connectionName());
    if (!db.transaction()) return false;
    QSqlQuery subjects(db);
    subjects.prepare(
        "INSERT INTO \"user\" (\"MedicalRecordNo\", \"name\", \"sex\", \"birthdate\", "
        "\"height\", \"weight\", \"youshice\", \"huance\") VALUES (?, ?, 'woman', "
        "'1980-01-01', '165', '55', '左侧', '无')");
    for (int i = 0; i < sizes.subjects; ++i) {
        subjects.bindValue(0, codeOf(i));
        subjects.bindValue(1, QString("受试者 %1").arg(i));
        if (!subjects.exec()) return false;
    }
    QSqlQuery rows(db);
    rows.prepare(
        "INSERT INTO measurement (file, subject_code, started, duration_s, frame_rate, frames, "
        "missed_frames, mode, plate_serial, sha256, program_version, protocol, workstation) "
        "VALUES (?, ?, ?, 30, 100, 3000, 0, ?, '1A2B3C3E', '', '1.1.10', '静态站立', 'bench')");
    for (int i = 0; i < sizes.rows; ++i) {
        rows.bindValue(0, QString("%1/%2.raw").arg(codeOf(i % sizes.subjects)).arg(i));
        rows.bindValue(1, codeOf(i % sizes.subjects));
        rows.bindValue(2, QString("2026-%1-01T09:00:00+08:00").arg(1 + i % 12, 2, 10, QChar('0')));
        rows.bindValue(3, i % 2);
        if (!rows.exec()) return false;
    }
    return db.commit();
}

// Median and worst of repeat runs of work, in ms.
void time(const char* engine, const char* what, int repeat, const std::function<int()>& work) {
    std::vector<double> ms;
    int count = 0;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer clock;
        clock.start();
        count = work();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-10s %-20s %7d rows  median %8.2f ms  worst %8.2f ms\n", engine, what, count,
                ms[ms.size() / 2], ms.back());
}

bool measure(const char* engine, const DatabaseLocation& location, const Sizes& sizes) {
    SubjectDatabase database("bench", location);
    if (const QString problem = database.open(); !problem.isEmpty()) {
        std::printf("%s: %s\n", engine, qPrintable(problem));
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    if (!fill(database, sizes)) {
        std::printf("%s: filling failed\n", engine);
        return false;
    }
    std::printf("%-10s filled %d subjects and %d rows in %.1f s\n", engine, sizes.subjects,
                sizes.rows, clock.elapsed() / 1000.0);
    const MeasurementTable table(database.connectionName());
    const QString someone = codeOf(sizes.subjects / 2);
    time(engine, "subject list", sizes.repeat, [&] { return int(database.listAll().size()); });
    time(engine, "subject's history", sizes.repeat,
         [&] { return int(table.ofSubject(someone).size()); });
    if (location.isServer()) {
        QTemporaryDir copyFolder;
        bool copied = true;
        time(engine, "local copy", 1, [&] {
            copied = refreshLocalCopy(location, copyFolder.filePath("copy.db")).isEmpty();
            return sizes.subjects + sizes.rows;
        });
        return copied;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const Sizes sizes{countOption(argc, argv, "--subjects", 10000),
                      countOption(argc, argv, "--rows", 100000),
                      countOption(argc, argv, "--repeat", 20)};
    QTemporaryDir folder;
    bool ok = measure("sqlite", DatabaseLocation(folder.filePath("VuziRO.db")), sizes);

    ThrowawayPostgres server;
    if (server.packageMissing()) {
        std::printf("postgresql skipped: %s\n", qPrintable(server.problem()));
    } else if (!server.started() || !server.createDatabase("bench")) {
        std::printf("postgresql: %s\n", qPrintable(server.problem()));
        ok = false;
    } else {
        ok = measure("postgresql", *parseDatabaseUrl(server.url("bench"), nullptr), sizes) && ok;
    }
    return ok ? 0 : 1;
}
