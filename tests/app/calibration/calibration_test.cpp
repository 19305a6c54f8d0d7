// Each plate's calibration: the conversion of counts to newtons and kilopascals, its file, and
// the copy a recording's side file carries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cmath>

#include "CalibrationFile.h"
#include "CalibrationRecord.h"
#include "RecordingCalibration.h"
#include "RecordingFormat.h"

namespace {

constexpr double kDefaultFactor = 9.80665 / 10240;  // N per count
constexpr const char* kPlate = "1A2B3C3E";

// A map with value everywhere but `at`, which holds special.
CellMap mapWith(double value, int at = -1, double special = 0) {
    // Every cell gets value; an `at` below zero, the default, leaves the map uniform.
    CellMap map(PressureMatrix::kCells, value);
    if (at >= 0) map[at] = special;
    return map;
}

// Sets only the curve, so the plate, factor and maps keep their defaults; the curve cases then
// show that the curve takes precedence over the factor.
PlateCalibration withCurve(std::vector<CurvePoint> curve) {
    PlateCalibration calibration;
    calibration.curve = std::move(curve);
    return calibration;
}

// True only when the file opened and every byte was written; a short write counts as failure.
bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// An unopenable or missing file gives an empty array, which a comparison with expected text then
// reports.
QByteArray readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Every law on a cell's reading: the newtons and kilopascals it stands for.
TEST(Calibration, ConvertsCountsToForceAndPressure) {
    PlateCalibration factor;
    factor.newtonsPerCount = 0.002;
    PlateCalibration maps;
    // With offset 30 and gain 2, cell 7 at 130 counts gives (130 − 30) × 2 = 200 corrected counts,
    // as the table below expects.
    maps.offset = mapWith(0, 7, 30);  // cell 7 reads 30 with nothing on it
    maps.gain = mapWith(1, 7, 2);     // and half as much as it should
    // Curve points are (counts, kPa); one kPa on a cell is 0.049 N, so 300 counts give 50 × 0.049
    // N. Between points the kPa is interpolated linearly: 200 counts lie halfway from 100 to 300,
    // giving 30 kPa. Below the first point the line runs from (0, 0), so 50 counts give 5 kPa.
    // Above the last, the final slope of 10 kPa per 200 counts continues, so 700 counts give 70
    // kPa.
    const PlateCalibration curve = withCurve({{100, 10}, {300, 50}, {500, 60}});
    const struct {
        const char* name;
        PlateCalibration calibration;
        int cell;
        double counts;
        double newtons;
    } cases[] = {
        {"default: 10240 counts are 1 kg", {}, 0, 10240, 9.80665},
        {"default, one count", {}, 0, 1, kDefaultFactor},
        {"file factor", factor, 0, 500, 1.0},
        {"no reading, no force", factor, 0, 0, 0},
        {"offset and gain of the cell", maps, 7, 130, 200 * kDefaultFactor},
        {"below the offset is no force", maps, 7, 20, 0},
        {"other cells keep gain 1, no offset", maps, 8, 130, 130 * kDefaultFactor},
        {"curve at a point", curve, 0, 300, 50 * 0.049},
        {"curve between points", curve, 0, 200, 30 * 0.049},
        {"curve below the first point, from none", curve, 0, 50, 5 * 0.049},
        {"curve above the last, the last slope on", curve, 0, 700, 70 * 0.049},
        {"one point: the line through it", withCurve({{200, 40}}), 0, 100, 20 * 0.049},
    };
    // A fresh converter is built for each case, so no state carries from one case to the next.
    for (const auto& c : cases) {
        const ForceConverter converter(c.calibration);
        const double newtons = converter.cellNewtons(c.cell, c.counts);
        EXPECT_NEAR(newtons, c.newtons, 1e-12) << c.name;
        // The expected kPa divides newtons by a 49e-6 m² cell, giving pascals, then by 1000; this
        // matches the 0.049 N per kPa used in the curve cases.
        EXPECT_NEAR(units::kpaOfCellNewtons(newtons), c.newtons / 49e-6 / 1000, 1e-9) << c.name;
    }
}

TEST(Calibration, FrameTotalsAndTheInverseForScales) {
    PressureMatrix frame;
    frame.at(10, 10) = 1000;
    frame.at(20, 30) = 240;
    // Untared, the total is the plain sum of counts: 1000 + 240 = 1240.
    EXPECT_DOUBLE_EQ(ForceConverter(PlateCalibration{}).totalNewtons(frame), 1240 * kDefaultFactor);
    PlateCalibration tared;
    // Index 50 × 20 + 30 is cell (20, 30). Its offset of 40 takes 240 down to 200, so the total
    // falls to 1200 while cell (10, 10) is unaffected.
    tared.offset = mapWith(0, 50 * 20 + 30, 40);
    EXPECT_DOUBLE_EQ(ForceConverter(tared).totalNewtons(frame), 1200 * kDefaultFactor);

    // The flat stretch from 300 to 400 counts, both at 50 kPa, makes the inverse ambiguous at 50
    // kPa.
    const ForceConverter curve(withCurve({{100, 10}, {300, 50}, {400, 50}, {500, 60}}));
    // The inverse interpolates back along the curve: 30 kPa lies halfway between 10 and 50, so 200
    // counts. The second argument is the ceiling returned for pressures beyond the scale.
    EXPECT_NEAR(curve.correctedCountsOfKpa(30, 4095), 200, 1e-6);
    EXPECT_NEAR(curve.correctedCountsOfKpa(50, 4095), 300, 1e-6);   // first reaching it
    EXPECT_DOUBLE_EQ(curve.correctedCountsOfKpa(1e6, 4095), 4095);  // beyond the scale
}

class CalibrationFileTest : public ::testing::Test {
protected:
    // The folder sits inside the temporary directory and does not exist until writeFile or a save
    // creates it.
    QString folder() const { return dir_.filePath("calibration"); }
    QString file() const { return calibrationFilePath(folder(), kPlate); }
    void writeFile(const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(writeText(file(), text));
    }
    QTemporaryDir dir_;
};

// Nothing has been written yet, so the folder and file are both absent.
TEST_F(CalibrationFileTest, APlateWithoutAFileIsUncalibrated) {
    const PlateCalibration calibration = loadPlateCalibration(folder(), kPlate);
    EXPECT_FALSE(calibration.calibrated());
    EXPECT_EQ(calibration.plate, QString(kPlate));
    EXPECT_DOUBLE_EQ(calibration.newtonsPerCount, kDefaultFactor);
    // An absent file is not an error: the problem text stays empty, unlike a malformed file.
    EXPECT_TRUE(calibration.problem.isEmpty());
}

TEST_F(CalibrationFileTest, AFileWithFactorOrCurveAndMaps) {
    // A file holding only the factor leaves the curve and all three maps empty.
    writeFile("[calibration]\nnewtonsPerCount=0.0015\n");
    PlateCalibration read = loadPlateCalibration(folder(), kPlate);
    EXPECT_TRUE(read.calibrated());
    EXPECT_DOUBLE_EQ(read.newtonsPerCount, 0.0015);
    EXPECT_TRUE(read.curve.empty() && read.offset.empty() && read.gain.empty());

    // What a save writes comes back the same, private.
    PlateCalibration full = withCurve({{0, 0}, {400, 30.5}, {4095, 420}});
    full.plate = kPlate;
    full.source = PlateCalibration::Source::File;
    full.offset = mapWith(2.5, 99, 31.25);
    full.gain = mapWith(1, 2499, 1.125);
    full.noise = mapWith(0.75);
    full.taredAt = "2025-01-31T09:45:12+01:00";
    // The folder does not exist beforehand, so the save must create the missing parents too.
    const QString fresh = dir_.filePath("config/calibration");  // made by the save
    ASSERT_EQ(savePlateCalibration(fresh, full), QString());
    read = loadPlateCalibration(fresh, kPlate);
    EXPECT_EQ(read.curve, full.curve);
    EXPECT_EQ(read.offset, full.offset);
    EXPECT_EQ(read.gain, full.gain);
    EXPECT_EQ(read.noise, full.noise);
    EXPECT_EQ(read.taredAt, full.taredAt);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(calibrationFilePath(fresh, kPlate)).constData(), &info), 0);
    // The file must be readable and writable by its owner only, and the folder below accessible by
    // its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A malformed file is not used: the default is, with a message naming the file, and a save
// never replaces it.
TEST_F(CalibrationFileTest, AMalformedFileLeavesTheDefaultAndIsKept) {
    // Builds rows row00 to row48, each of 50 ones ("1, " 49 times, then "1"). The gain map
    // therefore lacks row49, and the last case adds that row ending in −1.
    QByteArray rows;
    for (int r = 0; r < 49; ++r)
        rows += QString("row%1=%2\n")
                    .arg(r, 2, 10, QChar('0'))
                    .arg(QString("1, ").repeated(49) + "1")
                    .toLatin1();
    const struct {
        const char* name;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"factor no number", "[calibration]\nnewtonsPerCount=heavy\n", "newtonsPerCount"},
        {"factor zero", "[calibration]\nnewtonsPerCount=0\n", "factor"},
        {"curve falls", "[curve]\ncounts=0, 100, 200\nkpa=0, 20, 10\n", "fall"},
        {"curve counts repeat", "[curve]\ncounts=0, 100, 100\nkpa=0, 10, 20\n", "rise"},
        {"curve lengths differ", "[curve]\ncounts=0, 100\nkpa=0\n", "curve"},
        {"a map row missing", "[gain]\n" + rows, "row49"},
        {"not an INI file", "MZ\x90\x00binary\n", "line 1"},
        {"a negative gain",
         "[gain]\n" + rows + "row49=" + QString("1, ").repeated(49).toLatin1() + "-1\n",
         "negative"},
    };
    for (const auto& c : cases) {
        writeFile(c.text);
        const PlateCalibration read = loadPlateCalibration(folder(), kPlate);
        EXPECT_FALSE(read.calibrated()) << c.name;
        EXPECT_DOUBLE_EQ(read.newtonsPerCount, kDefaultFactor) << c.name;
        // The problem begins with the file's path, so the message identifies which file failed.
        EXPECT_TRUE(read.problem.startsWith(file())) << c.name << ": " << qPrintable(read.problem);
        EXPECT_TRUE(read.problem.contains(c.says)) << c.name << ": " << qPrintable(read.problem);

        PlateCalibration tared;
        tared.plate = kPlate;
        tared.offset = mapWith(3);
        // Saving over a malformed file is refused with a non-empty message, and the file's bytes
        // stay exactly as written.
        EXPECT_FALSE(savePlateCalibration(folder(), tared).isEmpty()) << c.name;
        EXPECT_EQ(readText(file()), c.text) << c.name;
    }
}

TEST_F(CalibrationFileTest, AFolderInItsPlaceIsNoCalibration) {
    // A directory created at the file's own path cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(file()));
    const PlateCalibration read = loadPlateCalibration(folder(), kPlate);
    EXPECT_FALSE(read.calibrated());
    EXPECT_TRUE(read.problem.contains("no readable calibration file"));
}

TEST_F(CalibrationFileTest, OnlyPlateSerialsNameFiles) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    // The planted file lies one level above the folder, where a serial of "../evil" would lead.
    ASSERT_TRUE(writeText(dir_.filePath("evil.ini"), "[calibration]\nnewtonsPerCount=1\n"));
    EXPECT_FALSE(loadPlateCalibration(folder(), "../evil").calibrated());
    PlateCalibration named;
    named.plate = "../evil";
    EXPECT_FALSE(savePlateCalibration(folder(), named).isEmpty());
    // Neither load nor save reaches it: it is not read as a calibration, and its text is
    // unchanged.
    EXPECT_EQ(readText(dir_.filePath("evil.ini")),
              QByteArray("[calibration]\nnewtonsPerCount=1\n"));
}

// The side file's copy reads back the same, with the same digest; a change to the law or a map
// changes the digest, and a copy whose digest does not match is refused.
TEST(CalibrationRecord, RoundTripAndDigest) {
    PlateCalibration calibration = withCurve({{0, 0}, {400, 30.5}, {4095, 420}});
    calibration.plate = kPlate;
    calibration.source = PlateCalibration::Source::File;
    calibration.offset = mapWith(2.5, 99, 31.25);
    const QJsonObject json = calibrationJson(calibration);
    EXPECT_EQ(json["source"].toString(), QString("file"));
    // The digest is 64 characters, a hex SHA-256.
    EXPECT_EQ(json["sha256"].toString().size(), 64);

    PlateCalibration back;
    // Success is signalled by an empty string; any text is the reason for refusal.
    ASSERT_EQ(calibrationFromJson(json, back), QString());
    EXPECT_EQ(back.curve, calibration.curve);
    EXPECT_EQ(back.offset, calibration.offset);
    // A map that was never set comes back empty rather than filled.
    EXPECT_TRUE(back.gain.empty());
    EXPECT_EQ(calibrationSha256(back), json["sha256"].toString());
    // Through text, as the side file stores it.
    PlateCalibration reread;
    // Serialising to JSON text and parsing it again must keep the digest valid.
    ASSERT_EQ(
        calibrationFromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object(), reread),
        QString());

    PlateCalibration changed = calibration;
    // A change of 0.25 in one offset cell is enough to change the digest.
    changed.offset[99] = 31.5;
    EXPECT_NE(calibrationSha256(changed), calibrationSha256(calibration));
    EXPECT_NE(calibrationSha256(PlateCalibration{}), calibrationSha256(calibration));

    QJsonObject tampered = calibrationJson(changed);
    // Changed content carrying the old digest is refused, and the refusal names SHA-256.
    tampered["sha256"] = json["sha256"];
    EXPECT_TRUE(calibrationFromJson(tampered, back).contains("SHA-256"));
}

// An analysis uses the calibration the recording was made with, then the plate's present file
// (by the side file's serial), then the default.
TEST_F(CalibrationFileTest, ARecordingUsesItsOwnCalibrationFirst) {
    const QString recording = dir_.filePath("rec.raw");
    const auto writeSide = [&](const QJsonObject& side) {
        ASSERT_TRUE(writeText(recordingSidePath(recording), QJsonDocument(side).toJson()));
    };
    PlateCalibration then;
    then.plate = kPlate;
    then.source = PlateCalibration::Source::File;
    then.newtonsPerCount = 0.002;
    // The factor at recording time is 0.002; the plate's file now says 0.003.
    writeFile("[calibration]\nnewtonsPerCount=0.003\n");  // the plate's file has changed since

    // With a calibration in the side file, it is used over the plate's present file, and no
    // message results.
    writeSide({{"serial", kPlate}, {"calibration", calibrationJson(then)}});
    RecordingCalibration used = calibrationForRecording(recording, folder());
    EXPECT_TRUE(used.fromRecording);
    EXPECT_DOUBLE_EQ(used.calibration.newtonsPerCount, 0.002);
    EXPECT_TRUE(used.message.isEmpty());

    // Without an embedded copy, the side file's serial leads to the plate's file and its 0.003.
    writeSide({{"serial", kPlate}});
    used = calibrationForRecording(recording, folder());
    EXPECT_FALSE(used.fromRecording);
    EXPECT_TRUE(used.calibration.calibrated());
    EXPECT_DOUBLE_EQ(used.calibration.newtonsPerCount, 0.003);

    QJsonObject damaged = calibrationJson(then);
    // Altering the factor without updating the digest makes the copy fail its check. The plate's
    // file is used instead, and the message says why.
    damaged["newtonsPerCount"] = 0.004;
    writeSide({{"serial", kPlate}, {"calibration", damaged}});
    used = calibrationForRecording(recording, folder());
    EXPECT_DOUBLE_EQ(used.calibration.newtonsPerCount, 0.003);
    EXPECT_TRUE(used.message.contains("SHA-256")) << qPrintable(used.message);

    QFile::remove(recordingSidePath(recording));
    // With no side file there is no serial to find the plate's file by. The default applies even
    // though the file still holds 0.003.
    used = calibrationForRecording(recording, folder());
    EXPECT_FALSE(used.calibration.calibrated());
    EXPECT_DOUBLE_EQ(used.calibration.newtonsPerCount, kDefaultFactor);
}
