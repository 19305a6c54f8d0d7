// The figures in physical units on the command line: the calibration used, each foot's force,
// pressures, contact area and zone loads, and the body-weight check of analyze.
#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdio>

#include "UnitFigures.h"

// Adds "calibration" {"plate", "source", "sha256", "inRecording"} at the top, each foot's unit
// keys into "static"/"left" and "static"/"right", and "bodyWeightCheck" when there is one.
void addUnitsJson(QJsonObject& analysis, const UnitFigures& figures);

// Readable lines of the same.
void printUnits(const UnitFigures& figures, std::FILE* out);
