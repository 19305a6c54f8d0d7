// The figures in physical units on the command line: the calibration used, each foot's force,
// pressures, contact area and zone loads, and the body-weight check of analyze.
#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <optional>

#include "BodyWeight.h"
#include "RecordingCalibration.h"
#include "StaticUnits.h"

struct UnitsOutcome {
    RecordingCalibration calibration;
    StaticUnits units;
    std::optional<BodyWeightCheck> bodyWeight;
};

// Adds "calibration" {"plate", "source", "sha256", "inRecording"} at the top, each foot's unit
// keys into "static"/"left" and "static"/"right", and "bodyWeightCheck" when there is one.
void addUnitsJson(QJsonObject& analysis, const UnitsOutcome& outcome);

// Readable lines of the same.
void printUnits(const UnitsOutcome& outcome, std::FILE* out);

// The weight in kg of the subject whose code is code in the program's subjects database, or
// nothing (no database, no such subject, no weight stored).
std::optional<double> storedSubjectWeightKg(const QString& code);
