// Sensor health: dead, hot and saturated cells found exactly, and nothing on a clean subject.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "RecordingFormat.h"
#include "SensorHealth.h"
#include "standing_frames.h"

namespace {

std::vector<PressureMatrix> asRecorded(std::vector<PressureMatrix> frames) {
    for (PressureMatrix& frame : frames) frame = toRecordedMatrix(frame);
    return frames;
}

}  // namespace

// The emulator's standing subject with faults injected: dead cells under the feet, hot ones
// beside them, a heel cell saturating in some frames.
TEST(SensorHealth, FindsInjectedFaultsExactly) {
    std::vector<PressureMatrix> frames = asRecorded(standingRecording(400, 100.0));
    for (std::size_t k = 0; k < frames.size(); ++k) {
        PressureMatrix& frame = frames[k];
        frame.at(33, 12) = 0;  // left heel
        frame.at(17, 36) = 0;  // right forefoot
        frame.at(3, 3) = 800;
        frame.at(25, 25) = 800;  // between the feet
        if (k % 10 == 0) frame.at(37, 12) = 4095;
        if (k == 5) frame.at(38, 37) = 5000;
    }
    const SensorHealth health = checkSensorHealth(frames);
    EXPECT_EQ(health.frames, 400);
    EXPECT_EQ(health.dead, (std::vector<GridCell>{{17, 36}, {33, 12}}));
    EXPECT_EQ(health.hot, (std::vector<GridCell>{{3, 3}, {25, 25}}));
    ASSERT_EQ(health.saturated.size(), 2u);
    EXPECT_EQ(health.saturated[0].cell, (GridCell{37, 12}));
    EXPECT_EQ(health.saturated[0].frames, 40);
    EXPECT_EQ(health.saturated[1].cell, (GridCell{38, 37}));
    EXPECT_EQ(health.saturated[1].frames, 1);

    const QJsonObject json = sensorHealthJson(health);
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact),
              QByteArray("{\"dead\":[[17,36],[33,12]],\"frames\":400,\"hot\":[[3,3],[25,25]],"
                         "\"saturated\":[{\"cell\":[37,12],\"frames\":40},"
                         "{\"cell\":[38,37],\"frames\":1}]}"));
    EXPECT_EQ(sensorHealthSummary(health),
              QString("传感器检查（400 帧）：2 个无响应，2 个常高，2 个饱和"));
    const auto states = cellStates(health);
    EXPECT_EQ(states[50 * 33 + 12], CellState::Dead);
    EXPECT_EQ(states[50 * 25 + 25], CellState::Hot);
    EXPECT_EQ(states[50 * 37 + 12], CellState::Saturated);
    EXPECT_EQ(states[50 * 20 + 20], CellState::Ok);
}

TEST(SensorHealth, CleanSubjectsFlagNothing) {
    for (double sway : {1.0, 2.5}) {
        std::vector<PressureMatrix> frames;
        for (int k = 0; k < 1000; ++k) {
            const plate::SourceFrame source = platesim::standingSubjectFrame(k / 100.0, 1, sway);
            PressureMatrix frame;
            for (int i = 0; i < 50; ++i)
                for (int j = 0; j < 50; ++j) frame.at(i, j) = source[50 * j + 49 - i];
            frames.push_back(toRecordedMatrix(frame));
        }
        const SensorHealth health = checkSensorHealth(frames);
        EXPECT_TRUE(health.clean())
            << sway << ": " << QJsonDocument(sensorHealthJson(health)).toJson().constData();
        EXPECT_EQ(sensorHealthSummary(health), QString("传感器检查（1000 帧）：全部正常"));
    }
}

// The rules at their edges, on a small patch: a corner cell has three neighbours; half of the
// frames is enough for a neighbour of a dead cell, 95 % for a hot cell and its neighbours.
TEST(SensorHealth, TheRulesAtTheirEdges) {
    const struct {
        const char* name;
        int frames;
        int neighbourFrames;  // frames in which the neighbours of the cell read 100
        int cellFrames;       // frames in which the cell reads its value
        std::uint16_t value;
        bool dead;
        bool hot;
    } cases[] = {
        {"dead, neighbours in half the frames", 20, 10, 0, 0, true, false},
        {"not dead, neighbours in fewer", 20, 9, 0, 0, false, false},
        {"not dead, it read once", 20, 20, 1, 30, false, false},
        {"hot in 95 %", 20, 0, 19, 50, false, true},
        {"not hot in 90 %", 20, 0, 18, 50, false, false},
        {"not hot below 50", 20, 0, 20, 49, false, false},
        {"not hot, a neighbour reads in 10 %", 20, 2, 20, 800, false, false},
        {"hot, a neighbour reads in 5 %", 20, 1, 20, 800, false, true},
    };
    for (const auto& c : cases) {
        for (const GridCell at : {GridCell{0, 0}, GridCell{20, 30}}) {
            std::vector<PressureMatrix> frames(c.frames);
            for (int k = 0; k < c.frames; ++k) {
                for (int r = std::max(0, at.row - 1); r <= at.row + 1; ++r)
                    for (int col = std::max(0, at.column - 1); col <= at.column + 1; ++col)
                        if (k < c.neighbourFrames) frames[k].at(r, col) = 100;
                frames[k].at(at.row, at.column) = k < c.cellFrames ? c.value : 0;
            }
            const SensorHealth health = checkSensorHealth(frames);
            EXPECT_EQ(health.dead == std::vector<GridCell>{at}, c.dead) << c.name;
            EXPECT_EQ(health.hot == std::vector<GridCell>{at}, c.hot) << c.name;
        }
    }
    EXPECT_TRUE(checkSensorHealth({}).clean());
}
