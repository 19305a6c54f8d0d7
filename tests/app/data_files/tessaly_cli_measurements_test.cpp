// tessaly-cli on a subject's record: verify against the row, compare a follow-up with its
// baseline, a subject's history; on recordings plate-sim writes, with rows in the test's own
// subjects database (the data folder tessaly-cli reads too).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

#include "AppConstants.h"
#include "RecordingRegistration.h"
#include "cli_run.h"

namespace {

// The suite writes four recordings into the program's data folder once, and every test reads them.
// Rows and files added by one test stay in that folder for later tests in the run, so tests use
// their own copies or subject names.
class CliMeasurements : public ::testing::Test {
protected:
    // Standing subjects of 20, 25 and 30 s eyes open, 30 s eyes closed, at 100 Hz.
    static void SetUpTestSuite() {
        // plate-sim writes straight into the data folder, which may not exist yet in a fresh test
        // run.
        QDir().mkpath(app::dataDirectory());
        const struct {
            const char* name;
            const char* seconds;
            const char* mode;
        } files[] = {{"open20", "20", "open"},
                     {"open25", "25", "open"},
                     {"open30", "30", "open"},
                     {"closed30", "30", "closed"}};
        for (const auto& f : files) {
            QProcess sim;
            // Each file holds seconds × 100 frames, e.g. open20 gives 20 × 100 = 2000 frames,
            // which VerifyDetectsAChangedByte checks.
            sim.start(PLATE_SIM_PATH, {"--write-raw", path(f.name), "--seconds", f.seconds,
                                       "--rate", "100", "--mode", f.mode});
            // A simulator that runs past 60 s or exits non-zero fails the suite setup.
            ASSERT_TRUE(sim.waitForFinished(60000) && sim.exitCode() == 0);
        }
    }
    // The name is appended to dataDirectory() without a separator, so that path must end in one.
    static QString path(const QString& name) { return app::dataDirectory() + name + ".raw"; }
    // ConfigAnalysis.ini holds the MDC table. Removing it after each test keeps the value written
    // in CompareAgainstOneOrThreeBaselines from reaching other tests.
    static QString mdcIni() { return app::applicationIniPath("ConfigAnalysis.ini"); }
    void TearDown() override { QFile::remove(mdcIni()); }
};

TEST_F(CliMeasurements, VerifyDetectsAChangedByte) {
    // The test works on a copy, so flipping a byte never touches open20, which the other tests use
    // as a baseline.
    const QString copy = app::dataDirectory() + "verified.raw";
    ASSERT_TRUE(QFile::copy(path("open20"), copy));
    // verify fails with status 1 while the file has no measurement row.
    EXPECT_EQ(cli({"verify", copy}).status, 1);  // no row yet
    // assignRecording returns an empty string on success; any message fails the test.
    ASSERT_EQ(assignRecording(copy, "V1", programMeasurementStore()), QString());
    const CliRun same = cli({"verify", copy});
    EXPECT_EQ(same.status, 0) << same.out.constData() << same.err.constData();

    const QJsonObject row = jsonOf(cli({"info", copy}))["measurement"].toObject();
    EXPECT_EQ(row["subject"].toString(), "V1");
    EXPECT_EQ(row["file"].toString(), "verified.raw");
    EXPECT_EQ(row["frames"].toInt(), 2000);
    EXPECT_EQ(row["sha256"].toString(), sha256OfFile(copy));
    // open25 is never assigned, so info reports its measurement as null.
    EXPECT_TRUE(jsonOf(cli({"info", path("open25")}))["measurement"].isNull());

    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Skips the 27-byte header and 100 frames of 5001 bytes, then lands 2500 bytes into the next
    // frame: 27 + 500100 + 2500 = 502627.
    file.seek(27 + 5001 * 100 + 2500);
    // peek does not move the position, so the write overwrites the byte just read. XOR 1 flips its
    // lowest bit, so the byte always differs.
    const char changed = file.peek(1)[0] ^ 1;
    file.write(&changed, 1);
    file.close();
    const CliRun different = cli({"verify", copy});
    EXPECT_EQ(different.status, 1);
    EXPECT_TRUE(different.out.contains("CHANGED")) << different.out.constData();
    // A file that does not exist also gives status 1, not a command-line error.
    EXPECT_EQ(cli({"verify", app::dataDirectory() + "absent.raw"}).status, 1);
}

// The follow-up's figures are the standard measures and foot shares that analyze gives; three
// baseline recordings give the subject's own MDC, one gives none unless the table has one.
TEST_F(CliMeasurements, CompareAgainstOneOrThreeBaselines) {
    // open30 is the third baseline below, so its analyze figures must reappear at index 2 of each
    // baseline array.
    const CliRun analyzed = cli({"analyze", path("open30"), "--json"});
    ASSERT_EQ(analyzed.status, 0);
    const QJsonObject analysis = jsonOf(analyzed);

    const CliRun three = cli({"compare", "--baseline", path("open20"), path("open25"),
                              path("open30"), "--follow-up", path("closed30"), "--json"});
    ASSERT_EQ(three.status, 0) << three.err.constData();
    // Eyes-open baselines against an eyes-closed follow-up still give status 0, with a warning on
    // stderr only.
    EXPECT_TRUE(three.err.contains("warning")) << "eyes open against eyes closed";
    const QJsonObject figures = jsonOf(three)["figures"].toObject();
    // QJsonObject keeps keys sorted, so the expected list is in alphabetical order.
    EXPECT_EQ(figures.keys(), (QStringList{"ellipse95Area", "leftShare", "mvelo", "mveloAp",
                                           "mveloMl", "rdist", "rightShare", "totex"}));
    const QJsonObject mvelo = figures["mvelo"].toObject();
    EXPECT_EQ(mvelo["baseline"].toArray().size(), 3);
    EXPECT_DOUBLE_EQ(mvelo["baseline"].toArray()[2].toDouble(),
                     analysis["posturography"]["time"]["mvelo"].toDouble());
    EXPECT_EQ(figures["leftShare"]["baseline"].toArray()[2].toInt(),
              analysis["static"]["left"]["share"].toInt());
    const double sd = mvelo["baselineSd"].toDouble();
    // The MDC follows 1.96 · √2 · SD of the baselines, e.g. SD 0.1 gives 1.96 × 1.4142 × 0.1 ≈
    // 0.2772.
    EXPECT_NEAR(mvelo["mdc95"].toDouble(), 1.96 * std::sqrt(2.0) * sd, 1e-12);
    EXPECT_EQ(mvelo["mdcSource"].toString(), "baselineTrials");
    // exceedsMdc must be true exactly when the absolute change is greater than the MDC; equality
    // counts as not exceeding.
    EXPECT_EQ(mvelo["exceedsMdc"].toBool(),
              std::fabs(mvelo["change"].toDouble()) > mvelo["mdc95"].toDouble());
    // The eyes-closed subject sways 2.5 times as much.
    EXPECT_GT(mvelo["changePercent"].toDouble(), 100);

    // A single baseline has no SD, so no MDC can come from trials. --lowpass 0 is echoed as
    // lowpassHz 0.
    const CliRun one = cli({"compare", "--baseline", path("open20"), "--follow-up", path("open30"),
                            "--json", "--lowpass", "0"});
    ASSERT_EQ(one.status, 0) << one.err.constData();
    EXPECT_EQ(jsonOf(one)["lowpassHz"].toDouble(), 0);
    const QJsonObject alone = jsonOf(one)["figures"]["mvelo"].toObject();
    for (const char* key : {"baselineSd", "mdc95", "mdcSource", "exceedsMdc"})
        EXPECT_TRUE(alone[key].isNull()) << key;
    // Without --json the text output states that the MDC is unavailable.
    EXPECT_TRUE(cli({"compare", "--baseline", path("open20"), "--follow-up", path("open30")})
                    .out.contains("MDC 不可用"));

    {
        // The QSettings object goes out of scope before tessaly-cli runs, so its destructor writes
        // the value to the file first.
        QSettings ini(mdcIni(), QSettings::IniFormat);
        ini.setValue("mdc/mvelo", 0.5);
    }
    const QJsonObject tabled = jsonOf(cli({"compare", "--baseline", path("open20"), "--follow-up",
                                           path("open30"), "--json"}))["figures"]
                                   .toObject();
    // With a table entry, one baseline gets mdc95 from the table. rdist has no entry, so it stays
    // null.
    EXPECT_EQ(tabled["mvelo"]["mdc95"].toDouble(), 0.5);
    EXPECT_EQ(tabled["mvelo"]["mdcSource"].toString(), "table");
    EXPECT_TRUE(tabled["rdist"]["mdc95"].isNull());
}

TEST_F(CliMeasurements, HistoryListsRowsWithFiguresAndRomberg) {
    const struct {
        const char* source;
        const char* name;
        const char* started;
    } rows[] = {{"open30", "h-open.raw", "2026-03-02T09:00:00+01:00"},
                {"closed30", "h-closed.raw", "2026-03-02T09:05:00+01:00"},
                {"open20", "h-gone.raw", "2026-03-09T09:00:00+01:00"}};
    // Each copy gets a side file holding only its start time, then is assigned to subject H1.
    for (const auto& r : rows) {
        const QString file = app::dataDirectory() + r.name;
        ASSERT_TRUE(QFile::copy(path(r.source), file));
        QFile side(recordingSidePath(file));
        ASSERT_TRUE(side.open(QIODevice::WriteOnly));
        side.write(QJsonDocument(QJsonObject{{"started", r.started}}).toJson());
        side.close();
        ASSERT_EQ(assignRecording(file, "H1", programMeasurementStore()), QString());
    }
    // The row of h-gone.raw stays in the database after its file is deleted, so history must cope
    // with a missing file.
    ASSERT_TRUE(QFile::remove(app::dataDirectory() + "h-gone.raw"));

    const CliRun run = cli({"history", "H1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    const QJsonObject history = jsonOf(run);
    EXPECT_EQ(history["subject"].toString(), "H1");
    const QJsonArray measurements = history["measurements"].toArray();
    // History keeps all three rows, including the one whose file is gone.
    ASSERT_EQ(measurements.size(), 3);
    EXPECT_EQ(measurements[0]["file"].toString(), "h-open.raw");
    EXPECT_EQ(measurements[1]["mode"].toInt(), 1);
    // A row whose file is missing has null figures and a non-empty problem text instead of failing
    // the whole command.
    EXPECT_TRUE(measurements[2]["figures"].isNull());
    EXPECT_FALSE(measurements[2]["problem"].toString().isEmpty());

    const QJsonObject compared = jsonOf(cli({"compare", "--baseline", path("open30"), "--follow-up",
                                             path("closed30"), "--json"}))["figures"]
                                     .toObject();
    // History figures for a row are the same numbers compare gives for that recording as a
    // baseline.
    EXPECT_DOUBLE_EQ(measurements[0]["figures"]["mvelo"].toDouble(),
                     compared["mvelo"]["baseline"][0].toDouble());
    const QJsonArray romberg = history["romberg"].toArray();
    // Only the two rows that started on the same day pair up as open and closed. The third row,
    // started on another day and without its file, forms no pair.
    ASSERT_EQ(romberg.size(), 1);
    EXPECT_EQ(romberg[0]["day"].toString(), "2026-03-02");
    EXPECT_DOUBLE_EQ(
        romberg[0]["quotient"]["mvelo"].toDouble(),
        compared["mvelo"]["followUp"].toDouble() / compared["mvelo"]["baseline"][0].toDouble());

    // An unknown subject gives an empty list, not an error status.
    EXPECT_EQ(jsonOf(cli({"history", "NOBODY", "--json"}))["measurements"].toArray().size(), 0);
}

TEST_F(CliMeasurements, BadCommandLines) {
    // Status 2 cases in order: no follow-up, no baseline, two follow-ups, an unknown option,
    // history without a subject, verify with an extra argument.
    const QStringList cases[] = {
        {"compare", "--baseline", path("open20")},
        {"compare", "--follow-up", path("open20")},
        {"compare", "--baseline", path("open20"), "--follow-up", path("open25"), path("open30")},
        {"compare", "--baseline", path("open20"), "--follow-up", path("open25"), "--colour"},
        {"history", "--json"},
        {"verify", path("open20"), "extra"},
    };
    for (const QStringList& arguments : cases)
        EXPECT_EQ(cli(arguments).status, 2) << arguments.join(' ').toStdString();
    // A well-formed command on a missing recording fails with 1, separating file errors from
    // command-line errors.
    EXPECT_EQ(cli({"compare", "--baseline", app::dataDirectory() + "absent.raw", "--follow-up",
                   path("open25")})
                  .status,
              1);
}

}  // namespace
