// The rows of the balance parameter table ("足底压力中心参数(95%置信度)") as the view and the
// report show them: each figure's name and its value in the figure's unit.
#pragma once

#include <QString>
#include <vector>

#include "BalanceAnalysis.h"

struct ParameterRow {
    QString name;
    QString value;
};

// The table's heading and column heads.
QString parameterTableHeading();
QString parameterNameHead();
QString parameterValueHead();

// The eight figures in table order: ellipse area (mm², one decimal), the ellipse's full major
// and minor axes (mm), the path length (mm), the mean and largest AP and ML speeds (cm/s, two
// decimals). When the ellipse could not be computed its three rows say why instead of showing
// 0 ("数据不足" for fewer than two frames with pressure).
std::vector<ParameterRow> parameterRows(const BalanceAnalysis& analysis);
