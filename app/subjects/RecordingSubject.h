// Whose a recording is, and the weight that subject's record holds, for the body-weight check
// of an analysis: the subject of the recording's measurement row, else the subject its header's
// tag names (a recording made in the program is tagged with its subject's code).
#pragma once

#include <QString>
#include <optional>

#include "RecordingRegistration.h"

// The code of the subject the recording at path belongs to; empty when neither its row nor its
// tag names one.
QString recordingSubjectCode(const QString& path, const MeasurementStore& store);

// The weight in kg the database at databasePath holds for the subject with code; nothing
// without a readable database, such a subject or a stored weight above 0.
std::optional<double> storedSubjectWeightKg(const QString& code, const QString& databasePath);

// The weight of the subject the recording at path belongs to, as above.
std::optional<double> recordingSubjectWeightKg(const QString& path, const MeasurementStore& store);
