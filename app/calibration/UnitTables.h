// The static analysis's figures in units as small tables, painted into a target rectangle by the
// static view and the report alike. The title row marks an uncalibrated plate with "未标定".
// Every function leaves the painter's state as it found it.
#pragma once

#include <QRect>

#include "UnitFigures.h"

class QPainter;

// Rows of the foot table and of the zone table, for a target tall enough for all of them.
constexpr int kFootUnitsRows = 7;
constexpr int kZoneUnitsRows = 10;

// "物理量" with the body-weight check ("体重校验 97 %", red outside 90–110 %), then for each
// foot its force in N, in % of body weight ("—" without a weight), peak and mean pressure in
// kPa and contact area in cm².
void paintFootUnitsTable(QPainter& painter, const QRect& target, const UnitFigures& figures);

// "区域受力": the eight zone loads of each foot in N and in % of the foot's load ("—" for a
// foot whose zones could not be computed).
void paintZoneUnitsTable(QPainter& painter, const QRect& target, const StaticUnits& units);
