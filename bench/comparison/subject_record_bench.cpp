// A subject's record at clinic scale: the history of a subject with many measurement rows
// (every recording read and measured), and the data file browser's list of many recordings
// with their rows (the catalog from the folder and the database, then the tree's rows).
//
//   bench_subject_record [--history-rows N] [--seconds S] [--list-recordings M]
//
// Defaults: 200 rows of 30 s recordings at 100 Hz, 2000 listed recordings.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>

#include "AppConstants.h"
#include "RecordingCatalog.h"
#include "RecordingRows.h"
#include "SubjectDatabase.h"
#include "SubjectHistory.h"
#include "sample_recording.h"

namespace {

int intOption(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

// The rows of count copies of the recording at source, named prefix + number, for subject.
std::vector<MeasurementRow> copies(const QString& source, const QString& prefix, int count,
                                   const QString& subject, const QString& folder) {
    QString problem;
    const MeasurementRow model = *measurementRowOfFile(source, subject, folder, &problem);
    std::vector<MeasurementRow> rows;
    for (int i = 0; i < count; ++i) {
        const QString name = QString("%1%2.raw").arg(prefix).arg(i, 5, 10, QChar('0'));
        QFile::copy(source, folder + name);
        MeasurementRow row = model;
        row.file = name;
        row.subjectCode = subject;
        // A measurement a week, eyes open and closed in turn.
        row.started = QDateTime(QDate(2020, 1, 6).addDays(7 * (i / 2)), QTime(9, i % 2))
                          .toOffsetFromUtc(3600)
                          .toString(Qt::ISODate);
        row.mode = i % 2;
        rows.push_back(row);
    }
    return rows;
}

bool storeRows(const std::vector<MeasurementRow>& rows) {
    SubjectDatabase database("bench", app::subjectDatabase());
    if (!database.open().isEmpty()) return false;
    return MeasurementTable(database.connectionName()).store(rows).isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int historyRows = intOption(argc, argv, "--history-rows", 200);
    const int seconds = intOption(argc, argv, "--seconds", 30);
    const int listed = intOption(argc, argv, "--list-recordings", 2000);
    const QString folder = app::dataDirectory();
    QDir().mkpath(folder);
    const MeasurementStore store = programMeasurementStore();

    const QString measured = QDir::temp().filePath("bench_subject_record.raw");
    if (!writeSampleRecording(measured, seconds, 100)) return 1;
    if (!storeRows(copies(measured, "history_", historyRows, "B1", folder))) return 1;
    QElapsedTimer clock;
    clock.start();
    const SubjectHistory history = subjectHistory("B1", store);
    const double historyMs = clock.nsecsElapsed() / 1e6;
    std::printf(
        "history of %d measurements (%d s at 100 Hz each, %d Romberg days): %.0f ms, "
        "%.1f ms per measurement\n",
        int(history.entries.size()), seconds, int(history.romberg.size()), historyMs,
        historyMs / std::max(1, historyRows));
    QFile::remove(measured);
    for (int i = 0; i < historyRows; ++i)
        QFile::remove(folder + QString("history_%1.raw").arg(i, 5, 10, QChar('0')));

    // The list: short recordings, each with its row, spread over 50 subjects.
    const QString small = QDir::temp().filePath("bench_subject_record_small.raw");
    if (!writeSampleRecording(small, 1, 10)) return 1;
    std::vector<MeasurementRow> rows;
    for (int s = 0; s < 50; ++s) {
        const int count = listed / 50 + (s < listed % 50 ? 1 : 0);
        std::vector<MeasurementRow> more =
            copies(small, QString("S%1_").arg(s), count, QString("S%1").arg(s), folder);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    QFile::remove(small);
    if (!storeRows(rows)) return 1;
    clock.restart();
    const std::vector<CatalogEntry> catalog = recordingCatalog(store);
    const double catalogMs = clock.nsecsElapsed() / 1e6;
    QTreeWidget tree;
    tree.setColumnCount(5);
    tree.setItemDelegateForColumn(2, new RecordingRowDelegate(&tree));
    clock.restart();
    fillRecordingRows(&tree, catalog, QIcon());
    filterRecordingRows(&tree, catalog, {});
    const double treeMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    filterRecordingRows(&tree, catalog, {"S7", "S7"});
    const double filterMs = clock.nsecsElapsed() / 1e6;
    std::printf(
        "list of %d recordings with their rows: catalog %.0f ms (folder and database), "
        "rows %.0f ms, filter %.0f ms\n",
        int(catalog.size()), catalogMs, treeMs, filterMs);
    return 0;
}
