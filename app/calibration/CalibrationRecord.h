// A calibration as JSON: what a recording's side file carries, so that the recording is
// analysed years later with the calibration it was made with.
//
//   {"plate": "1A2B3C3E", "source": "file" | "default",
//    "newtonsPerCount": 0.000957... | "curve": [[counts, kpa], ...],
//    "offset": [2500 numbers], "gain": [2500 numbers],      (only when the plate has them)
//    "sha256": "<hex>"}
//
// The SHA-256 is taken over the law and the maps (compact JSON of those keys in that form), so
// the same calibration always has the same digest, whatever file or machine it came from.
#pragma once

#include <QJsonObject>
#include <QString>

#include "PlateCalibration.h"

// "file" or "default".
QString calibrationSourceName(const PlateCalibration& calibration);
// The SHA-256 (lower-case hex) of what converts counts: the law and the offset and gain maps.
QString calibrationSha256(const PlateCalibration& calibration);
// The JSON above.
QJsonObject calibrationJson(const PlateCalibration& calibration);
// Reads the JSON above back. Returns an empty text, else why it is no usable calibration
// (also when its SHA-256 does not match what it holds).
QString calibrationFromJson(const QJsonObject& json, PlateCalibration& calibration);
