// Hand-made frames for the balance tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "PressureMatrix.h"

namespace balancetest {

struct PressedCell {
    int row;
    int column;
    std::uint16_t value;
};

inline PressureMatrix frameWith(std::initializer_list<PressedCell> cells) {
    PressureMatrix frame;
    for (const PressedCell& c : cells) frame.at(c.row, c.column) = c.value;
    return frame;
}

// A frame whose COP is exactly the cell (row, column): COP (column + 1, row + 1).
inline PressureMatrix frameAt(int row, int column) { return frameWith({{row, column, 1000}}); }

inline const PressureMatrix kEmptyFrame{};

// A 2 x 2 block of even pressure (which frame cleaning keeps) whose top-left cell walks the
// corners of a square of one cell, frame after frame: (10, 10), (10, 11), (11, 11), (11, 10) as
// (row, column). At 200 frames per second the balance figures are known by hand: three steps
// of 7 mm (two along X, one along Y) of 0.7 cm in 5 ms, 140 cm/s each; the four corners'
// covariance is 49/3 mm² on both axes, so the 95 % ellipse is a circle of diameter
// 2·sqrt(5.991·49/3) = 19.8 mm and area π·5.991·49/3 = 307.4 mm².
inline std::vector<PressureMatrix> squareWalk(int corners) {
    const int cells[4][2] = {{10, 10}, {10, 11}, {11, 11}, {11, 10}};
    std::vector<PressureMatrix> frames;
    for (int k = 0; k < corners; ++k) {
        const int row = cells[k % 4][0];
        const int column = cells[k % 4][1];
        frames.push_back(frameWith({{row, column, 1000},
                                    {row, column + 1, 1000},
                                    {row + 1, column, 1000},
                                    {row + 1, column + 1, 1000}}));
    }
    return frames;
}

// The parameter table's rows of squareWalk(4) at 200 frames per second, as printed.
inline const char* const kSquareWalkRows[] = {"COP包络面积(平方毫米) 307.4",
                                              "椭圆长轴(毫米) 19.8",
                                              "椭圆短轴(毫米) 19.8",
                                              "移动轨迹总长度(毫米) 21.0",
                                              "前后中心速度平均值(cm/s) 46.67",
                                              "左右中心速度平均值(cm/s) 93.33",
                                              "前后中心速度最大值(cm/s) 140.00",
                                              "左右中心速度最大值(cm/s) 140.00"};

}  // namespace balancetest
