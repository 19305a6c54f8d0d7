// A subject's record: every measurement row, oldest first, with the figures of each recording
// that can be read (a missing or damaged file is told in its entry, the others go on), and the
// Romberg quotients of each day with an eyes-open and an eyes-closed measurement. The steps are
// public too, so that a page can compute the entries one by one away from its thread.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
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

// The figures of the recording at a path; figuresOfRecording or a cache of it.
using FiguresOfPath = std::function<RecordingFigures(const QString& path)>;

// The subject's name and measurement rows, oldest first, read without changing the database;
// a missing database gives none. Safe on any thread.
struct SubjectMeasurements {
    QString name;
    std::vector<MeasurementRow> rows;
};
SubjectMeasurements subjectMeasurements(const QString& subjectCode, const MeasurementStore& store);

// The entry of row, with no figures yet.
HistoryEntry historyEntryOf(const MeasurementRow& row, const MeasurementStore& store);

// One Romberg day of entries: both recordings' figures and the quotients closed / open.
struct RombergSide {
    MeasurementRow row;
    std::array<Measure, 4> values;  // kRombergFigures' order
};
struct RombergOfDay {
    QString day;
    RombergSide open;
    RombergSide closed;
    std::array<Measure, 4> quotient;
};
// Nothing when either entry has no posturographic figures.
std::optional<RombergOfDay> rombergOfEntries(const RombergPair& pair,
                                             const std::vector<HistoryEntry>& entries);

// The Romberg day of every day of entries with both conditions (rombergPairsByDay).
std::vector<HistoryRomberg> historyRomberg(const std::vector<HistoryEntry>& entries);

// Nothing is written; a missing database gives an empty history.
SubjectHistory subjectHistory(const QString& subjectCode, const MeasurementStore& store,
                              double lowpassHz = kDefaultLowpassHz);

// The Romberg day of the recording at path: it and the last measurement of the other condition
// on the day of its measurement row, with their figures. Nothing when the recording has no row,
// its day no measurement of the other condition, or either recording gives no measures.
std::optional<RombergOfDay> rombergOfRecording(const QString& path, const MeasurementStore& store,
                                               const FiguresOfPath& figuresOf);
