// The history page of a subject with many recordings: the time from asking for the subject's
// record until the table is filled (every recording read and measured in the background), and
// the GUI thread's longest stall meanwhile, seen by a timer that should tick every 5 ms. Then
// the same subject again, from the figures cache.
//
//   bench_history_page [--recordings N] [--seconds S]
//
// Defaults: 50 recordings of 30 s at 100 Hz.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "AppConstants.h"
#include "HistoryLoader.h"
#include "SubjectDatabase.h"
#include "SubjectRecordView.h"
#include "bench_options.h"
#include "sample_recording.h"

namespace {

// count copies of source in the recordings folder, each with its row for subject: one a week,
// eyes open.
bool storeCopies(const QString& source, int count, const QString& subject) {
    const QString folder = app::dataDirectory();
    QString problem;
    const MeasurementRow model = *measurementRowOfFile(source, subject, folder, &problem);
    std::vector<MeasurementRow> rows;
    for (int i = 0; i < count; ++i) {
        MeasurementRow row = model;
        row.file = QString("history_page_%1.raw").arg(i, 4, 10, QChar('0'));
        if (!QFile::copy(source, folder + row.file)) return false;
        row.subjectCode = subject;
        row.started = QDateTime(QDate(2020, 1, 6).addDays(7 * i), QTime(9, 0))
                          .toOffsetFromUtc(3600)
                          .toString(Qt::ISODate);
        rows.push_back(row);
    }
    SubjectDatabase database("bench", app::subjectDatabase());
    return database.open().isEmpty() &&
           MeasurementTable(database.connectionName()).store(rows).isEmpty();
}

struct PageFill {
    double filledMs = 0;
    double longestStallMs = 0;
};

// Asks view for subject's record and runs the event loop until the loader has finished.
PageFill fill(SubjectRecordView& view, HistoryLoader& loader, const QString& subject) {
    QElapsedTimer clock, sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QEventLoop loop;
    QObject::connect(&loader, &HistoryLoader::finished, &loop, &QEventLoop::quit);
    ticker.start(5);
    sinceTick.start();
    clock.start();
    SubjectRecord record;
    record.uniqueCode = subject;
    view.setSubject(record);
    // Done at once when nothing was left to compute.
    if (!loader.isLoading()) QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    const double filled = clock.nsecsElapsed() / 1e6;
    longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
    return {filled, longest};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int recordings = countOption(argc, argv, "--recordings", 50);
    const int seconds = int(secondsOption(argc, argv, 30));
    QDir().mkpath(app::dataDirectory());
    const QString sample = QDir::temp().filePath("bench_history_page.raw");
    if (!writeSampleRecording(sample, seconds, 100)) return 1;
    if (!storeCopies(sample, recordings, "B1")) return 1;
    QFile::remove(sample);

    HistoryLoader loader(programMeasurementStore());
    SubjectRecordView view(loader);
    view.resize(1100, 640);
    view.show();
    application.processEvents();
    const PageFill first = fill(view, loader, "B1");
    std::printf(
        "history page of %d recordings (%d s at 100 Hz): table filled in %.0f ms "
        "(%.1f ms per recording); longest GUI stall %.1f ms (timer every 5 ms)\n",
        recordings, seconds, first.filledMs, first.filledMs / recordings, first.longestStallMs);
    fill(view, loader, "nobody");
    const PageFill cached = fill(view, loader, "B1");
    std::printf("the same subject again, from the cache: %.0f ms; longest GUI stall %.1f ms\n",
                cached.filledMs, cached.longestStallMs);
    for (int i = 0; i < recordings; ++i)
        QFile::remove(app::dataDirectory() +
                      QString("history_page_%1.raw").arg(i, 4, 10, QChar('0')));
    return 0;
}
