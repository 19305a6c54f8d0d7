// The calibration of each plate in the config folder: calibration/<serial>.ini.
//
//   [calibration]
//   plate=1A2B3C3E
//   newtonsPerCount=0.000957680664   ; the plate-wide law, unless [curve] is given
//   taredAt=2025-01-31T09:45:12+01:00
//   [curve]                          ; corrected counts -> kPa, replaces the factor
//   counts=0, 400, 1600, 4095
//   kpa=0, 30, 150, 420
//   [offset]  [gain]  [noise]        ; optional maps: row00= ... row49=, 50 values each
//
// A missing file means the default law; a malformed one is not used (the default is, with the
// reason, "<file>: <why>", in PlateCalibration::problem) and never overwritten.
#pragma once

#include <QString>

#include "AppFolders.h"
#include "PlateCalibration.h"

// folders.config + "/calibration".
QString calibrationFolder(const AppFolders& folders);
// The running program's calibration folder.
QString plateCalibrationFolder();

// True for a plate serial: eight hexadecimal digits, as the plates and the SDK name them.
bool isPlateSerial(const QString& serial);
// folder + "/" + serial + ".ini".
QString calibrationFilePath(const QString& folder, const QString& serial);

// The plate's calibration: its file's (source File), or the default (source Default) when it
// has none, or when the file is malformed (problem says why) or the serial is no serial.
PlateCalibration loadPlateCalibration(const QString& folder, const QString& serial);

// The file's text for calibration (which must be usable, see calibrationProblem).
QByteArray calibrationFileText(const PlateCalibration& calibration);

// Writes the plate's file whole or not at all, private (0600) in a private folder. A file there
// that is malformed is kept and the save refused, so that nothing a person wrote is lost.
// Returns an empty text when stored, else why not.
QString savePlateCalibration(const QString& folder, const PlateCalibration& calibration);
