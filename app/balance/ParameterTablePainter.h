// The balance parameter table painted from its rows, by the balance view and the report alike.
#pragma once

#include <QRect>
#include <vector>

#include "ParameterRows.h"

class QPainter;

// The heading "足底压力中心参数(95%置信度)" across both columns, the column heads "参数" and
// "结果", then one row per figure; every cell outlined, every text centred. The rows share
// target's height, at most 30 pixels each.
void paintParameterTable(QPainter& painter, const QRect& target,
                         const std::vector<ParameterRow>& rows);
