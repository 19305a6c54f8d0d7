// Sensor health of a plate from its frames as recorded (raw counts, not cleaned): dead cells
// that never read while their neighbours do, hot cells that read while their neighbours do not,
// and saturated readings. Rows and columns are those of the frames as the program holds them
// (the plate SDK's quarter turn applied, PladexGrid.h), from 0.
#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <vector>

#include "PressureMatrix.h"

namespace health {
constexpr int kHotReading = 50;          // a hot cell reads at least this ...
constexpr double kHotShare = 0.95;       // ... in at least this share of the frames
constexpr int kSaturatedReading = 4095;  // the sensor's highest reading
}  // namespace health

struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell& other) const {
        return row == other.row && column == other.column;
    }
};

struct SaturatedCell {
    GridCell cell;
    int frames = 0;  // frames in which it read at least kSaturatedReading
};

struct SensorHealth {
    int frames = 0;
    // Each in row-major order.
    // Reads 0 in every frame while every neighbour (8 inside the plate, fewer at its edge)
    // reads more than 0 in at least half of the frames.
    std::vector<GridCell> dead;
    // Reads at least kHotReading in at least 95 % of the frames while every neighbour reads 0
    // in at least 95 % of the frames.
    std::vector<GridCell> hot;
    std::vector<SaturatedCell> saturated;

    bool clean() const { return dead.empty() && hot.empty() && saturated.empty(); }
};

SensorHealth checkSensorHealth(const std::vector<PressureMatrix>& frames);

// {"dead": [[row, col], …], "hot": [[row, col], …],
//  "saturated": [{"cell": [row, col], "frames": n}, …], "frames": n}
QJsonObject sensorHealthJson(const SensorHealth& health);

// One line for the user, e.g. "传感器检查（300 帧）：2 个无响应，1 个常高，1 个饱和" or
// "传感器检查（300 帧）：全部正常".
QString sensorHealthSummary(const SensorHealth& health);

// The state of every cell, for a map of the plate. A hot cell that also saturates shows as hot
// (a dead one never reads), so each cell has one state.
enum class CellState { Ok, Dead, Hot, Saturated };
std::array<CellState, PressureMatrix::kCells> cellStates(const SensorHealth& health);
