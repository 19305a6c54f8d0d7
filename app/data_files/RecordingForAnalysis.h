// A recording opened for an analysis, as the program's data file browser and tessaly-cli report
// open it: loaded and cleaned, with what the figures in units and the warnings need besides the
// frames.
#pragma once

#include <QString>

#include "RecordingLoader.h"
#include "RecordingRegistration.h"

// loadRecording with the sensor check on the frames as stored, the recording's calibration
// (calibrationForRecording with calibrationFolder) and its subject's weight in store
// (recordingSubjectWeightKg).
RecordingLoad loadRecordingForAnalysis(const QString& path, const QString& calibrationFolder,
                                       const MeasurementStore& store,
                                       qint64 memoryLimit = recordingMemoryLimit());
