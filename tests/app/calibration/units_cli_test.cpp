// tessaly-cli in units, on recordings plate-sim writes: the body-weight check, the calibration a
// recording is analysed with, the kPa export and the sensor check.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "AppConstants.h"
#include "CalibrationFile.h"
#include "CalibrationRecord.h"
#include "RecordingFormat.h"
#include "RecordingReader.h"
#include "SubjectDatabase.h"
#include "cli_run.h"
#include "pdf_text.h"
#include "standing_subject.h"

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class UnitsCli : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // plate-sim --write-raw into name with the extra options; false when it fails.
    bool simulate(const QString& name, const QStringList& extra) const {
        return runProgram(PLATE_SIM_PATH, QStringList{"--write-raw", path(name)} + extra).status ==
               0;
    }
    QTemporaryDir dir_;
};

}  // namespace

// A 68 kg subject weighs 68 kg on the plate: the two feet and the body-weight check agree.
TEST_F(UnitsCli, AWeighedSubjectWeighsItsWeight) {
    ASSERT_TRUE(simulate("w68.raw", {"--seconds", "5", "--rate", "100", "--weight", "68"}));
    const CliRun analyzed = cli({"analyze", path("w68.raw"), "--json", "--weight", "68"});
    ASSERT_EQ(analyzed.status, 0) << qPrintable(analyzed.err);
    const QJsonObject json = jsonOf(analyzed);
    const QJsonObject check = json["bodyWeightCheck"].toObject();
    EXPECT_NEAR(check["expectedN"].toDouble(), 68 * 9.80665, 1e-9);
    const double ratio = check["ratio"].toDouble();
    EXPECT_TRUE(ratio >= 0.97 && ratio <= 1.03) << ratio;
    EXPECT_NEAR(check["measuredN"].toDouble(), ratio * check["expectedN"].toDouble(), 1e-6);

    const QJsonObject calibration = json["calibration"].toObject();
    EXPECT_EQ(calibration["source"].toString(), QString("default"));
    EXPECT_TRUE(calibration["plate"].isNull());
    EXPECT_EQ(calibration["sha256"].toString().size(), 64);
    double share = 0;
    for (const char* side : {"left", "right"}) {
        const QJsonObject foot = json["static"][side].toObject();
        EXPECT_GT(foot["forceN"].toDouble(), 250) << side;
        EXPECT_GT(foot["peakPressureKpa"].toDouble(), foot["meanPressureKpa"].toDouble()) << side;
        EXPECT_DOUBLE_EQ(foot["contactAreaCm2"].toDouble(), foot["contactArea"].toInt() / 100.0);
        EXPECT_EQ(foot["zoneLoadsN"].toArray().size(), 8) << side;
        EXPECT_EQ(foot["zoneSharesPercent"].toArray().size(), 8) << side;
        EXPECT_TRUE(foot.contains("total") && foot.contains("maxPressure")) << "raw figures stay";
        share += foot["bodyWeightPercent"].toDouble();
    }
    EXPECT_NEAR(share, ratio * 100, 1.0);

    // Without a weight there is no check; the readable summary shows the units.
    EXPECT_FALSE(jsonOf(cli({"analyze", path("w68.raw"), "--json"})).contains("bodyWeightCheck"));
    const CliRun readable = cli({"analyze", path("w68.raw"), "--weight", "68"});
    EXPECT_TRUE(readable.out.contains("体重校验 100 %")) << readable.out.constData();
    EXPECT_TRUE(readable.out.contains(" kPa") && readable.out.contains("未标定"));
    EXPECT_EQ(cli({"analyze", path("w68.raw"), "--weight", "heavy"}).status, 2);
}

// Without --weight the subject the recording's tag names brings its weight from the database.
TEST_F(UnitsCli, TheTaggedSubjectsStoredWeight) {
    ASSERT_TRUE(simulate("tagged.raw", {"--seconds", "3", "--rate", "100", "--weight", "80"}));
    QFile file(path("tagged.raw"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray("S-80").leftJustified(recording::kTagSize, '\0'));
    file.close();
    {
        SubjectDatabase db("units-cli-test", app::subjectDatabase());
        ASSERT_EQ(db.open(), QString());
        ASSERT_EQ(db.insert({"S-80", "测试", "man", "1970-01-01", "180", "80", "", ""}), QString());
    }
    const QJsonObject check =
        jsonOf(cli({"analyze", path("tagged.raw"), "--json"}))["bodyWeightCheck"].toObject();
    EXPECT_NEAR(check["expectedN"].toDouble(), 80 * 9.80665, 1e-9);
    EXPECT_NEAR(check["ratio"].toDouble(), 1.0, 0.03);
}

// The calibration in the side file is used after the plate's file changed; without it, the
// plate's present file; a malformed file gives a message and the default.
TEST_F(UnitsCli, TheRecordingsCalibrationThenThePlatesFile) {
    ASSERT_TRUE(simulate("rec.raw", {"--seconds", "3", "--rate", "100", "--weight", "60"}));
    const auto analyze = [&] {
        return cli({"analyze", path("rec.raw"), "--json", "--weight", "60"});
    };
    const QString folder = plateCalibrationFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plateFile = calibrationFilePath(folder, "1A2B3C3E");
    const auto ratioOf = [](const CliRun& r) {
        return jsonOf(r)["bodyWeightCheck"]["ratio"].toDouble();
    };

    // A recording made while the plate's file said twice the default factor carries it; the
    // file says three times the default now.
    ASSERT_TRUE(writeBytes(plateFile, "[calibration]\nnewtonsPerCount=0.00191533203125\n"));
    PlateCalibration then = loadPlateCalibration(folder, "1A2B3C3E");
    ASSERT_TRUE(then.calibrated());
    QJsonObject side{{"serial", "1A2B3C3E"}, {"calibration", calibrationJson(then)}};
    ASSERT_TRUE(writeBytes(recordingSidePath(path("rec.raw")), QJsonDocument(side).toJson()));
    ASSERT_TRUE(writeBytes(plateFile, "[calibration]\nnewtonsPerCount=0.0028729980468750\n"));
    const CliRun recorded = analyze();
    EXPECT_NEAR(ratioOf(recorded), 2.0, 0.06);
    EXPECT_TRUE(jsonOf(recorded)["calibration"]["inRecording"].toBool());
    EXPECT_EQ(jsonOf(recorded)["calibration"]["sha256"].toString(),
              calibrationJson(then)["sha256"].toString());

    side.remove("calibration");
    ASSERT_TRUE(writeBytes(recordingSidePath(path("rec.raw")), QJsonDocument(side).toJson()));
    const CliRun present = analyze();
    EXPECT_NEAR(ratioOf(present), 3.0, 0.09);
    EXPECT_EQ(jsonOf(present)["calibration"]["source"].toString(), QString("file"));

    ASSERT_TRUE(writeBytes(plateFile, "[calibration]\nnewtonsPerCount=-1\n"));
    const CliRun malformed = analyze();
    EXPECT_EQ(malformed.status, 0);
    EXPECT_NEAR(ratioOf(malformed), 1.0, 0.03);
    EXPECT_EQ(jsonOf(malformed)["calibration"]["source"].toString(), QString("default"));
    EXPECT_TRUE(malformed.err.contains(plateFile.toUtf8())) << qPrintable(malformed.err);
    EXPECT_TRUE(malformed.err.contains("未标定")) << qPrintable(malformed.err);
}

TEST_F(UnitsCli, ExportInKilopascals) {
    ASSERT_TRUE(simulate("rec.raw", {"--seconds", "0.05", "--rate", "100"}));
    ASSERT_EQ(cli({"export-csv", path("rec.raw"), path("counts.csv")}).status, 0);
    const CliRun kpa = cli({"export-csv", path("rec.raw"), "--kpa", path("kpa.csv")});
    ASSERT_EQ(kpa.status, 0);
    EXPECT_TRUE(kpa.err.contains("未标定"));
    QFile counts(path("counts.csv")), pressures(path("kpa.csv"));
    ASSERT_TRUE(counts.open(QIODevice::ReadOnly) && pressures.open(QIODevice::ReadOnly));
    EXPECT_EQ(counts.readLine(), pressures.readLine());  // the same header
    int compared = 0;
    while (!counts.atEnd()) {
        const QList<QByteArray> raw = counts.readLine().trimmed().split(',');
        const QList<QByteArray> kpaCells = pressures.readLine().trimmed().split(',');
        ASSERT_EQ(raw.size(), kpaCells.size());
        EXPECT_EQ(raw[0], kpaCells[0]);
        for (int i = 1; i < raw.size(); ++i) {
            const double expected = raw[i].toDouble() * 9.80665 / 10240 / 49 * 1000;
            EXPECT_NEAR(kpaCells[i].toDouble(), expected, 0.005);
            compared += raw[i] != "0";
        }
    }
    EXPECT_GT(compared, 1000);
}

// report takes the weight from --weight, prints the check with its warning and the sensor
// faults of the recording as stored; without a weight there is no check.
TEST_F(UnitsCli, ReportPrintsTheCheckAndTheFaults) {
    ASSERT_TRUE(simulate("faulty.raw", {"--seconds", "3", "--rate", "100", "--weight", "68",
                                        "--dead-cells", "33,12"}));
    const struct {
        QStringList weight;
        bool checked;
        bool warned;
    } cases[] = {
        {{"--weight", "68"}, true, false}, {{"--weight", "50"}, true, true}, {{}, false, false}};
    for (const auto& c : cases) {
        const QString pdf = path("r.pdf");
        QFile::remove(pdf);
        const CliRun report =
            cli(QStringList{"report", path("faulty.raw"), "--out", pdf} + c.weight);
        ASSERT_EQ(report.status, 0) << qPrintable(report.err);
        const QString page = pdfPageText(pdf, 1);
        const QString said = c.weight.join(' ') + ": " + page;
        EXPECT_EQ(page.contains("体重校验"), c.checked) << qPrintable(said);
        EXPECT_EQ(page.contains("%BW"), c.checked) << qPrintable(said);
        EXPECT_EQ(page.contains("请检查测力板标定"), c.warned) << qPrintable(said);
        EXPECT_TRUE(page.contains("传感器检查（300 帧）：1 个无响应")) << qPrintable(said);
        EXPECT_TRUE(page.contains("物理量 未标定")) << qPrintable(said);
    }
    EXPECT_EQ(cli({"report", path("faulty.raw"), "--out", path("x.pdf"), "--weight", "0"}).status,
              2);
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
}

// Faults plate-sim injects are found exactly, in the same rows and columns.
TEST_F(UnitsCli, HealthFindsInjectedFaults) {
    ASSERT_TRUE(
        simulate("faulty.raw", {"--seconds", "4", "--rate", "100", "--seed", "7", "--dead-cells",
                                "33,12;17,36", "--hot-cells", "3,3;25,25", "--saturate", "0.2"}));
    const CliRun health = cli({"health", path("faulty.raw"), "--json"});
    ASSERT_EQ(health.status, 0);
    const QJsonObject json = jsonOf(health);
    const auto cells = [](const QJsonValue& list) {
        return QJsonDocument(list.toArray()).toJson(QJsonDocument::Compact);
    };
    EXPECT_EQ(cells(json["dead"]), QByteArray("[[17,36],[33,12]]"));
    EXPECT_EQ(cells(json["hot"]), QByteArray("[[3,3],[25,25]]"));
    EXPECT_EQ(json["frames"].toInt(), 400);

    // The heel's highest cell, saturated in the frames that say so in the file itself.
    const platesim::GridPosition heel = platesim::heelPeakCell();
    const RecordingContents contents = readRecording(path("faulty.raw"));
    int saturatedFrames = 0;
    for (const PressureMatrix& frame : contents.frames)
        saturatedFrames += frame.at(heel.row, heel.column) >= 4095;
    EXPECT_TRUE(saturatedFrames > 40 && saturatedFrames < 120) << saturatedFrames;
    const QJsonArray saturated = json["saturated"].toArray();
    ASSERT_EQ(saturated.size(), 1);
    EXPECT_EQ(cells(saturated[0]["cell"]),
              QString("[%1,%2]").arg(heel.row).arg(heel.column).toLatin1());
    EXPECT_EQ(saturated[0]["frames"].toInt(), saturatedFrames);

    const CliRun readable = cli({"health", path("faulty.raw")});
    EXPECT_TRUE(readable.out.contains("2 个无响应，2 个常高，1 个饱和"))
        << readable.out.constData();
    EXPECT_EQ(cli({"health", path("missing.raw")}).status, 1);
}

// Clean subjects of every kind plate-sim makes flag nothing, the run script's samples included.
// (Heavier subjects than these saturate the heels' cells now and then, as a real plate would.)
TEST_F(UnitsCli, CleanRecordingsFlagNothing) {
    const QStringList variants[] = {
        {"--seconds", "10", "--rate", "200", "--mode", "open"},  // the run script's samples
        {"--seconds", "10", "--rate", "200", "--mode", "closed"},
        {"--seconds", "5", "--rate", "100", "--plates", "3", "--seed", "11"},
        {"--seconds", "5", "--rate", "100", "--weight", "45", "--seed", "12"},
        {"--seconds", "5", "--rate", "100", "--weight", "60", "--mode", "closed", "--seed", "13"},
    };
    for (const QStringList& variant : variants) {
        ASSERT_TRUE(simulate("clean.raw", variant)) << qPrintable(variant.join(' '));
        const QJsonObject json = jsonOf(cli({"health", path("clean.raw"), "--json"}));
        EXPECT_TRUE(json["dead"].toArray().isEmpty() && json["hot"].toArray().isEmpty() &&
                    json["saturated"].toArray().isEmpty())
            << qPrintable(variant.join(' ')) << ": "
            << QJsonDocument(json).toJson(QJsonDocument::Compact).constData();
        EXPECT_GT(json["frames"].toInt(), 0);
    }
}
