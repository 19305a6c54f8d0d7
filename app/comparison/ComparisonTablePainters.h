// The tables of a comparison as a report prints them: the figures of a follow-up against its
// baseline with the verdict on the minimal detectable change (exceeding rows marked in red),
// and the Romberg quotients of a day with both recordings named. Plain painting functions
// (text stays text in a PDF); each returns the height it used.
#pragma once

#include <QRectF>
#include <vector>

#include "ComparisonTexts.h"

class QPainter;

double paintComparisonTable(QPainter& painter, const QRectF& target,
                            const std::vector<ComparisonRowText>& rows);

// The day's caption, the two recordings, then one row per figure: open, closed, closed / open.
double paintRombergTable(QPainter& painter, const QRectF& target, const RombergOfDay& day);
