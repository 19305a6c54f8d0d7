// The minimal detectable change (MDC95) of a figure: the smallest change that a repeated
// measurement of the same subject tells apart from its measurement error with 95 % confidence.
// From the subject's own baseline trials when there are at least three (SEM = their standard
// deviation with n - 1, MDC95 = 1.96 · √2 · SEM); otherwise from a table the clinic keeps in
// the config folder's ConfigAnalysis.ini, group "mdc" (key: the figure's key, value in its
// unit). The table ships empty: then there is no MDC, never a made-up one.
#pragma once

#include <QString>
#include <map>

constexpr int kTrialsForOwnMdc = 3;

using MdcTable = std::map<QString, double>;

// ConfigAnalysis.ini in the config folder.
QString mdcTableIniPath();
// The entries of group "mdc" that are positive finite numbers; others are left out.
MdcTable readMdcTable(const QString& iniPath);

// 1.96 · √2 · sem.
double mdc95FromSem(double sem);
