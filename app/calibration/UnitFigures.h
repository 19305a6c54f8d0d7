// What the static view and the report show in physical units of one analysed recording: the
// calibration the counts were converted with, each foot's figures in N, kPa and cm², and the
// body-weight check; with the lines of text that go beside them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "BodyWeight.h"
#include "RecordingCalibration.h"
#include "SensorHealth.h"
#include "StaticUnits.h"

struct UnitFigures {
    RecordingCalibration calibration;
    StaticUnits statics;
    std::optional<BodyWeightCheck> bodyWeight;  // with a known weight
    double weightKg = 0;                        // the subject's weight used; 0 when unknown
};

// frames: the recording's frames as analysed (cleaned); weightKg 0 when unknown.
UnitFigures unitFigures(const StaticAnalysis& analysis, const std::vector<PressureMatrix>& frames,
                        const RecordingCalibration& calibration, double weightKg);

// Where the figures' units come from, for the report: the source ("file" or "default",
// "未标定" for the latter), the plate, whether the recording carried it, and the first 12 hex
// digits of its SHA-256, e.g.
// "标定：file（测力板 1A2B3C3E，随记录保存） SHA-256 3f2a9c1e07bd".
QString calibrationLine(const RecordingCalibration& calibration);

// "体重校验 97 %（体重 68.0 kg）"; empty without a check.
QString bodyWeightLine(const UnitFigures& figures);

// What the user must be warned of about an analysed recording, one text each and none when all
// is well: faulty sensors in the frames as stored (sensorHealthSummary), a calibration that
// could not be used, a body weight outside the plausible range.
QStringList recordingWarnings(const SensorHealth& health, const RecordingCalibration& calibration,
                              const std::optional<BodyWeightCheck>& bodyWeight);
