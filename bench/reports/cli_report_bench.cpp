// tessaly-cli report as a user runs it: the report of one recording from plate-sim (30 s at
// 100 frames/s by default), run several times, and a folder of recordings reported one after
// the other as the README's shell loop does (the folder holds links to that recording). Each
// run is a new process, measured from start to exit. Prints the times and the PDF's size.
// Works in a temporary folder.
// Usage: bench_cli_report [--seconds S] [--repeat N] [--count N]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_options.h"
#include "sample_recording.h"

namespace {

// Runs tessaly-cli report of recording into pdf; its wall time in ms, or a negative number when
// it failed.
double reportMs(const QString& recording, const QString& pdf) {
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(QCoreApplication::applicationDirPath() + "/tessaly-cli",
              {"report", recording, "--out", pdf});
    if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit ||
        cli.exitCode() != 0) {
        std::fprintf(stderr, "bench_cli_report: %s\n", cli.readAllStandardError().constData());
        return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int seconds = static_cast<int>(secondsOption(argc, argv, 30));
    const int repeat = countOption(argc, argv, "--repeat", 5);
    const int count = countOption(argc, argv, "--count", 100);

    QTemporaryDir work;
    const QString recording = work.filePath("bench_report.raw");
    if (!writeSampleRecording(recording, seconds, 100)) return 1;

    std::vector<double> runs;
    const QString pdf = work.filePath("report.pdf");
    for (int i = 0; i < repeat; ++i) {
        const double ms = reportMs(recording, pdf);
        if (ms < 0) return 1;
        runs.push_back(ms);
    }
    std::sort(runs.begin(), runs.end());

    const QString folder = work.filePath("recordings");
    QDir().mkpath(folder);
    QDir().mkpath(work.filePath("reports"));
    for (int i = 0; i < count; ++i)
        QFile::link(recording, QString("%1/%2.raw").arg(folder).arg(i, 3, 10, QChar('0')));
    QElapsedTimer loop;
    loop.start();
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.raw"}, QDir::Files)) {
        if (reportMs(file.filePath(), work.filePath("reports/" + file.baseName() + ".pdf")) < 0)
            return 1;
    }
    const double loopMs = loop.nsecsElapsed() / 1e6;

    std::printf("recording: %d s at 100 frames/s (%.1f MB)\n", seconds,
                QFileInfo(recording).size() / 1e6);
    std::printf(
        "tessaly-cli report: median %.0f ms (min %.0f, max %.0f) over %d runs (target < "
        "500 ms)\n",
        runs[runs.size() / 2], runs.front(), runs.back(), repeat);
    std::printf("%d recordings in a loop: %.1f s, %.0f ms per report\n", count, loopMs / 1000,
                loopMs / count);
    std::printf("PDF: %.2f MiB\n", QFileInfo(pdf).size() / (1024.0 * 1024.0));
    return 0;
}
