// The Romberg quotients: an eyes-closed over an eyes-open recording of one subject and day, for
// the sway measures whose growth without sight the clinician reads.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "MeasurementTable.h"
#include "Posturography.h"

struct RombergFigure {
    const char* key;
    const char* label;
    Measure (*get)(const PosturographyResults&);
};
// mvelo, rdist, totex and the prediction ellipse's area.
extern const std::array<RombergFigure, 4> kRombergFigures;

// closed / open, nothing when either is missing or open is 0.
Measure rombergQuotient(const Measure& open, const Measure& closed);
// The quotient of every figure of kRombergFigures, in its order.
std::array<Measure, 4> rombergQuotients(const PosturographyResults& open,
                                        const PosturographyResults& closed);

// The day a measurement belongs to: the local date of its start as written with its offset,
// "yyyy-MM-dd".
QString measurementDay(const MeasurementRow& row);

// An eyes-open and an eyes-closed measurement of one day (the local date of their start),
// as indexes into the rows they were found in.
struct RombergPair {
    QString day;  // "yyyy-MM-dd"
    std::size_t open;
    std::size_t closed;
};
// Per day with both conditions the pair of its last eyes-open and last eyes-closed row, days
// in the rows' order (oldest first when the rows are).
std::vector<RombergPair> rombergPairsByDay(const std::vector<MeasurementRow>& rows);
// The pair that rows[index] is part of: it and the last measurement of the other condition on
// its day; nothing when that day has none.
std::optional<RombergPair> rombergPairWith(const std::vector<MeasurementRow>& rows,
                                           std::size_t index);
