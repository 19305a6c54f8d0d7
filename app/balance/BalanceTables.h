// The table of the balance view's frame page: the zone loads of the shown frame.
#pragma once

#include "FrameZoneLoads.h"

class QTableWidget;

// Heading row, column heads and zone names of the per-frame table (11 x 3).
void setupFramePressureTable(QTableWidget* table);

// Column widths of the per-frame table for its current width.
void fitFramePressureColumns(QTableWidget* table);

// Writes the left and right zone loads into columns 1 and 2.
void fillFramePressureTable(QTableWidget* table, const std::array<FootZoneKilograms, 2>& loads);
