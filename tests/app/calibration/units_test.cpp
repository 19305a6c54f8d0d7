// The static figures in units and the body-weight check, on feet whose forces are known, and the
// lines and warnings shown beside them.
#include <gtest/gtest.h>

#include "BodyWeight.h"
#include "CalibrationRecord.h"
#include "StaticUnits.h"
#include "UnitFigures.h"
#include "standing_frames.h"

namespace {

// This is 0.1 kg times standard gravity, about 0.980665 N. It equals 1024 counts under the default
// factor.
constexpr double kTenthKgN = 0.1 * 9.80665;  // a cell reading 1024 counts

// Two rectangular feet of cells reading 1024 (0.1 kg each), left 8 x 20 cells and right
// 8 x 22, the right one's heel rows reading twice as much.
PressureMatrix twoFeet() {
    PressureMatrix frame;
    for (int r = 10; r < 30; ++r)
        for (int c = 8; c < 16; ++c) frame.at(r, c) = 1024;
    // The right foot has 22 × 8 = 176 cells. Its heel rows 26 to 31 hold 48 cells at 2048, so its
    // force is 176 + 48 = 224 tenths of a kilogram.
    for (int r = 10; r < 32; ++r)
        for (int c = 34; c < 42; ++c) frame.at(r, c) = r >= 26 ? 2048 : 1024;
    return frame;
}

}  // namespace

TEST(StaticUnits, ForcePressureAndAreaOfEachFoot) {
    // Frames without pressure do not dilute the forces.
    const std::vector<PressureMatrix> frames{twoFeet(), PressureMatrix{}, twoFeet()};
    const StaticAnalysis analysis = analyzeStatic(frames);
    // The factor doubles every figure in newtons and kPa. Only the File source counts as
    // calibrated; the Default source does not.
    for (const auto& [factor, source] : {std::pair{1.0, PlateCalibration::Source::Default},
                                         std::pair{2.0, PlateCalibration::Source::File}}) {
        PlateCalibration calibration;
        calibration.newtonsPerCount *= factor;
        calibration.source = source;
        // The final argument is the body weight in kilograms that bodyWeightPercent is measured
        // against.
        const StaticUnits u = staticUnits(analysis, frames, calibration, 60);
        EXPECT_EQ(u.calibrated, source == PlateCalibration::Source::File);
        const FootUnits& left = u.feet[kLeftFoot];
        const FootUnits& right = u.feet[kRightFoot];
        EXPECT_NEAR(left.forceN, factor * 160 * kTenthKgN, 1e-9);
        EXPECT_NEAR(right.forceN, factor * (176 + 48) * kTenthKgN, 1e-9);
        // Peak pressure is one cell's force over its 49 mm² area, times 1000 for kPa. At factor 1
        // that is 0.980665 / 49 * 1000 ≈ 20.0 kPa.
        EXPECT_NEAR(left.peakPressureKpa, factor * kTenthKgN / 49 * 1000, 1e-9);
        EXPECT_NEAR(right.peakPressureKpa, 2 * factor * kTenthKgN / 49 * 1000, 1e-9);
        EXPECT_NEAR(left.meanPressureKpa, factor * kTenthKgN / 49 * 1000, 1e-9);
        // Mean pressure divides the foot's force by its whole contact area. At factor 1 that is
        // 224 * 0.980665 / (176 * 49) * 1000 ≈ 25.5 kPa.
        EXPECT_NEAR(right.meanPressureKpa, right.forceN / (176 * 49) * 1000, 1e-9);
        // Each cell counts 0.49 cm², so the 160 cells of the left foot give 78.4 cm².
        EXPECT_DOUBLE_EQ(left.contactAreaCm2, 160 * 0.49);
        // The analysis reports its integer contactArea in hundredths of a square centimetre, hence
        // the division by 100.
        EXPECT_DOUBLE_EQ(right.contactAreaCm2, analysis.feet[kRightFoot].contactArea / 100.0);
        // The percentage is the force over weight × g. At factor 1 that is 16 kg / 60 kg ≈ 26.7 %.
        EXPECT_NEAR(*left.bodyWeightPercent, left.forceN / (60 * 9.80665) * 100, 1e-9);
        for (const FootUnits* foot : {&left, &right}) {
            // Each foot is split into eight zones. The zone loads must sum to the foot's force and
            // the zone shares to 100.
            ASSERT_EQ(foot->zoneLoadsN.size(), 8u);
            double zones = 0, shares = 0;
            for (int z = 0; z < 8; ++z) {
                zones += foot->zoneLoadsN[z];
                shares += foot->zoneSharesPercent[z];
            }
            EXPECT_NEAR(zones, foot->forceN, 1e-9);
            EXPECT_NEAR(shares, 100, 1e-9);
        }
        // The heel zones 7 and 8 of the right foot carry its doubled rows.
        EXPECT_GT(right.zoneSharesPercent[6] + right.zoneSharesPercent[7],
                  left.zoneSharesPercent[6] + left.zoneSharesPercent[7]);
    }
    // Without a body weight, bodyWeightPercent is left empty rather than set to zero.
    EXPECT_FALSE(staticUnits(analysis, frames, PlateCalibration{}).feet[0].bodyWeightPercent);
}

TEST(BodyWeight, MeanForceOfTheFramesWithPressureAgainstTheWeight) {
    PressureMatrix sixtyEightKg;
    // The 680 cells, at indices 60 to 739, carry 0.1 kg each, which gives 68 kg.
    for (int k = 0; k < 680; ++k) sixtyEightKg.values[60 + k] = 1024;
    const std::vector<PressureMatrix> frames{sixtyEightKg, PressureMatrix{}, sixtyEightKg};
    const std::optional<BodyWeightCheck> check = checkBodyWeight(frames, PlateCalibration{}, 68);
    ASSERT_TRUE(check);
    EXPECT_NEAR(check->measuredN, 68 * 9.80665, 1e-9);
    EXPECT_DOUBLE_EQ(check->expectedN, 68 * 9.80665);
    EXPECT_NEAR(check->ratio, 1.0, 1e-12);
    // Only the two frames with pressure are counted, so the measured force is the full 68 kg
    // rather than two thirds of it.
    EXPECT_EQ(check->frames, 2);
    EXPECT_EQ(bodyWeightText(*check), QString("体重校验 100 %"));
    EXPECT_TRUE(bodyWeightWarning(*check).isEmpty());
    // A weight of zero gives no check at all.
    EXPECT_FALSE(checkBodyWeight(frames, PlateCalibration{}, 0));

    const struct {
        double kg;
        const char* text;
        bool warns;
    } weights[] = {{70.1, "体重校验 97 %", false},
                   {75.6, "体重校验 90 %", false},
                   {61.9, "体重校验 110 %", false},
                   {76.0, "体重校验 89 %", true},
                   {61.0, "体重校验 111 %", true}};
    // The ratio is 68 over the given weight. At 75.6 kg, 89.9 % rounds to 90 with no warning; at
    // 76.0 kg, 89.5 % rounds to 89 and warns. On the high side, 110 % passes and 111 % warns.
    for (const auto& w : weights) {
        const BodyWeightCheck c = *checkBodyWeight(frames, PlateCalibration{}, w.kg);
        EXPECT_EQ(bodyWeightText(c), QString(w.text)) << w.kg;
        EXPECT_EQ(!bodyWeightWarning(c).isEmpty(), w.warns) << w.kg;
    }
}

// On the emulator's subject the feet carry the whole measured force.
TEST(StaticUnits, TheFeetCarryTheMeasuredForce) {
    // Both feet together must carry the plate's measured force to within 0.1 %.
    const std::vector<PressureMatrix> frames = standingRecording(300, 100.0);
    const StaticUnits u = staticUnits(analyzeStatic(frames), frames, PlateCalibration{}, 50);
    const BodyWeightCheck check = *checkBodyWeight(frames, PlateCalibration{}, 50);
    EXPECT_NEAR(u.feet[0].forceN + u.feet[1].forceN, check.measuredN, 0.001 * check.measuredN);
    EXPECT_NEAR(*u.feet[0].bodyWeightPercent + *u.feet[1].bodyWeightPercent, check.ratio * 100,
                0.1);
}

// What the report prints beside the figures: where the units come from and the weight used.
TEST(UnitFigures, TheLinesBesideTheFigures) {
    const std::vector<PressureMatrix> frames{twoFeet()};
    const StaticAnalysis analysis = analyzeStatic(frames);
    RecordingCalibration recorded;
    recorded.calibration.source = PlateCalibration::Source::File;
    recorded.calibration.plate = "1A2B3C3E";
    recorded.calibration.newtonsPerCount *= 2;
    recorded.fromRecording = true;
    // The two calibrations differ only in fromRecording. That flag alone adds "，随记录保存" to the
    // line.
    RecordingCalibration current = recorded;
    current.fromRecording = false;
    const struct {
        RecordingCalibration calibration;
        const char* said;
    } cases[] = {{RecordingCalibration{}, "标定：default（未标定） SHA-256 "},
                 {recorded, "标定：file（测力板 1A2B3C3E，随记录保存） SHA-256 "},
                 {current, "标定：file（测力板 1A2B3C3E） SHA-256 "}};
    for (const auto& c : cases) {
        const QString line = calibrationLine(c.calibration);
        // The line ends with the first 12 characters of the calibration's SHA-256.
        EXPECT_EQ(line, c.said + calibrationSha256(c.calibration.calibration).left(12));
    }

    // Twice the feet's 38.4 kg measured through the recorded law on a subject of 78 kg; none
    // without a weight.
    const UnitFigures weighed = unitFigures(analysis, frames, recorded, 78);
    ASSERT_TRUE(weighed.bodyWeight);
    EXPECT_NEAR(weighed.statics.feet[kLeftFoot].forceN, 2 * 160 * kTenthKgN, 1e-9);
    EXPECT_EQ(bodyWeightLine(weighed), QString("体重校验 98 %（体重 78.0 kg）"));
    // A weight of zero leaves out the check, the percentages and the body-weight line.
    const UnitFigures unweighed = unitFigures(analysis, frames, recorded, 0);
    EXPECT_FALSE(unweighed.bodyWeight);
    EXPECT_FALSE(unweighed.statics.feet[kLeftFoot].bodyWeightPercent);
    EXPECT_EQ(bodyWeightLine(unweighed), QString());
}

// Warned of: faulty sensors, a calibration that could not be used and an implausible body
// weight; a clean recording says nothing.
TEST(UnitFigures, WarningsNameWhatIsWrong) {
    const std::vector<PressureMatrix> frames{twoFeet()};
    SensorHealth faulty;
    faulty.frames = 300;
    faulty.dead = {{33, 12}};
    faulty.saturated = {{{37, 12}, 20}};
    RecordingCalibration damaged;
    damaged.message = "rec.raw.json: the recording's calibration is not used";
    // The feet weigh 38.4 kg.
    const BodyWeightCheck plausible = *checkBodyWeight(frames, PlateCalibration{}, 39);
    const BodyWeightCheck offRange = *checkBodyWeight(frames, PlateCalibration{}, 50);
    const struct {
        const char* what;
        SensorHealth health;
        RecordingCalibration calibration;
        std::optional<BodyWeightCheck> bodyWeight;
        QStringList warnings;
    } cases[] = {
        {"all well", SensorHealth{}, {}, plausible, {}},
        {"no weight", SensorHealth{}, {}, std::nullopt, {}},
        {"faulty sensors",
         faulty,
         {},
         std::nullopt,
         {"传感器检查（300 帧）：1 个无响应，1 个饱和"}},
        {"damaged calibration", SensorHealth{}, damaged, std::nullopt, {damaged.message}},
        {"implausible weight", SensorHealth{}, {}, offRange, {bodyWeightWarning(offRange)}},
    };
    // Each problem gives one line. The damaged calibration's message is passed on unchanged, and
    // the sensor line names only the fault kinds that are present.
    for (const auto& c : cases)
        EXPECT_EQ(recordingWarnings(c.health, c.calibration, c.bodyWeight), c.warnings) << c.what;
    // This guards against the implausible case passing only because both lists are empty.
    EXPECT_FALSE(bodyWeightWarning(offRange).isEmpty());
}
