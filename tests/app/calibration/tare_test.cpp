// Tare: an empty plate's mean readings become the zero offsets; a loaded plate is refused.
#include <gtest/gtest.h>

#include <QDateTime>
#include <random>

#include "Tare.h"
#include "standing_frames.h"

namespace {

// Frames of an empty plate: every cell reads its own bias plus noise of a few counts.
std::vector<PressureMatrix> emptyPlate(int count, unsigned seed = 3) {
    // A fixed seed makes every run draw the same noise, so the asserted mean and noise stay
    // reproducible.
    std::mt19937 random(seed);
    // A standard deviation of 2 counts is what the noise check further down expects to recover,
    // within 0.8.
    std::normal_distribution<double> noise(0.0, 2.0);
    std::vector<PressureMatrix> frames(count);
    for (PressureMatrix& frame : frames)
        for (int cell = 0; cell < PressureMatrix::kCells; ++cell)
            frame.values[cell] = static_cast<std::uint16_t>(
                std::max(0.0, std::round(cell % 7 * 3 + 5 + noise(random))));
    return frames;
}

}  // namespace

TEST(Tare, AnEmptyPlatesMeansBecomeTheZeroAndAreSubtracted) {
    // Sixty frames of an empty plate are enough for computeTare to accept them, as the test's
    // assertions require.
    const std::vector<PressureMatrix> frames = emptyPlate(60);
    const TareResult tare = computeTare(frames);
    ASSERT_TRUE(tare.accepted) << qPrintable(tare.message);
    EXPECT_EQ(tare.frames, 60);
    ASSERT_EQ(tare.offset.size(), std::size_t(PressureMatrix::kCells));
    double sum = 0;
    for (const PressureMatrix& frame : frames) sum += frame.values[13];
    // The offset is the plain arithmetic mean of each cell's readings; cell 13 has a bias of 13 %
    // 7 * 3 + 5 = 23 counts before noise and rounding.
    EXPECT_DOUBLE_EQ(tare.offset[13], sum / 60);
    EXPECT_NEAR(tare.noise[13], 2.0, 0.8);

    // Applying the tare to a default calibration is enough to make calibrated() true and to fill
    // taredAt.
    const PlateCalibration tared = withTare(PlateCalibration{}, tare, QDateTime::currentDateTime());
    EXPECT_TRUE(tared.calibrated());
    EXPECT_FALSE(tared.taredAt.isEmpty());
    const ForceConverter converter(tared);
    // A reading equal to the cell's offset converts to zero newtons, so the offset is subtracted
    // before scaling.
    EXPECT_DOUBLE_EQ(converter.cellNewtons(13, tare.offset[13]), 0.0);
    // Taring leaves the scale at the default factor: 1024 counts above the offset still give 1024
    // times kDefaultNewtonsPerCount.
    EXPECT_DOUBLE_EQ(converter.cellNewtons(13, tare.offset[13] + 1024),
                     1024 * units::kDefaultNewtonsPerCount);
}

TEST(Tare, ALoadedPlateOrTooFewFramesIsRefused) {
    // A refused tare still reports how many cells were loaded and names that count in its message,
    // but leaves the offset empty.
    const TareResult standing = computeTare(standingRecording(60, 100.0));
    EXPECT_FALSE(standing.accepted);
    EXPECT_GT(standing.loadedCells, 25);
    EXPECT_TRUE(standing.offset.empty());
    EXPECT_TRUE(standing.message.contains(QString::number(standing.loadedCells)));

    // A small load: 26 cells (just above 1 %) under a fingertip-sized weight.
    std::vector<PressureMatrix> touched = emptyPlate(60);
    // The 26 cells fill rows 20 to 24 at columns 20 to 24, plus row 25 at column 20, each raised
    // by 300 counts.
    for (PressureMatrix& frame : touched)
        for (int k = 0; k < 26; ++k) frame.at(20 + k / 5, 20 + k % 5) += 300;
    EXPECT_FALSE(computeTare(touched).accepted);
    // With 25 such cells the tare is still accepted, so the refusal boundary lies between 25 and
    // 26 loaded cells.
    std::vector<PressureMatrix> barely = emptyPlate(60);
    for (PressureMatrix& frame : barely)
        for (int k = 0; k < 25; ++k) frame.at(20 + k / 5, 20 + k % 5) += 300;
    EXPECT_TRUE(computeTare(barely).accepted);

    // One frame fewer than tare::kMinimumFrames is refused, and the message is expected to contain
    // "50".
    const TareResult few = computeTare(emptyPlate(tare::kMinimumFrames - 1));
    EXPECT_FALSE(few.accepted);
    EXPECT_TRUE(few.message.contains("50"));
}
