// The low-pass cut-off the program applies before the standard measures, kept in
// "ConfigAnalysis.ini" (posturography/lowpassHz); the balance view and tessaly-cli report read
// the same setting.
#pragma once

#include <QString>

// ConfigAnalysis.ini in the config folder (app::applicationIniPath).
QString analysisSettingsIniPath();

// The stored cut-off in Hz (0 = no filter); kDefaultLowpassHz when missing, unreadable or
// negative.
double readLowpassSetting(const QString& iniPath);
// Stores hz; false when the file could not be written.
bool writeLowpassSetting(const QString& iniPath, double hz);
