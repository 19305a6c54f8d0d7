// A subject's record: every measurement row, oldest first, with the figures of each recording
// that can be read (a missing or damaged file is told in its entry, the others go on), and the
// Romberg quotients of each day with an eyes-open and an eyes-closed measurement.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "RecordingFigures.h"
#include "RecordingRegistration.h"
#include "Romberg.h"

struct HistoryEntry {
    MeasurementRow row;
    QString path;              // where the recording is
    RecordingFigures figures;  // figures.problem says why there are none
};

struct HistoryRomberg {
    RombergPair pair;                 // indexes into entries
    std::array<Measure, 4> quotient;  // kRombergFigures' order; empty where a side has none
};

struct SubjectHistory {
    QString subjectCode;
    QString subjectName;  // empty when the code is not in the subject table
    std::vector<HistoryEntry> entries;
    std::vector<HistoryRomberg> romberg;
};

// Nothing is written; a missing database gives an empty history.
SubjectHistory subjectHistory(const QString& subjectCode, const MeasurementStore& store,
                              double lowpassHz = kDefaultLowpassHz);
