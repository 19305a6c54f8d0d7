// The standard posturographic measures on the command line: the "posturography" object of
// analyze --json and the romberg command comparing an eyes-open with an eyes-closed recording.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstdio>

#include "Posturography.h"
#include "RecordingFigures.h"

// Sets "posturography" to the measures, or to null with "posturographyReason".
void addPosturographyJson(QJsonObject& analysis, const PosturographyOutcome& outcome);

// Readable lines of the main measures, or why there are none.
void printPosturography(const PosturographyOutcome& outcome, std::FILE* out);

// "eyes open", "eyes closed" or "mode N".
QByteArray modeName(int mode);

// Tells on err why figures has none (false), or a replaced frame rate (true).
bool reportFigureProblems(const QString& path, const RecordingFigures& figures, std::FILE* err);

// A measure as JSON: the number, or null.
QJsonValue measureJson(const Measure& m);
// A measure as text with decimals, "-" when there is none.
QByteArray measureText(const Measure& m, int decimals);

// Reads a low-pass cut-off in Hz (a finite number >= 0; 0 means none); false otherwise.
bool parseLowpass(const QString& text, double& hz);

// romberg: mvelo, rdist, totex and the prediction ellipse's area of both recordings and the
// quotients closed / open; a warning on err when the headers' modes are not eyes open and eyes
// closed.
int rombergCommand(const QString& openPath, const QString& closedPath, bool json, double lowpassHz,
                   std::FILE* out, std::FILE* err);
