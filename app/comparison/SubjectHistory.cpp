/*
 * Builds a subject's history from the measurement database opened read-only. Its rows become
 * entries with their recording paths, figures are computed per entry, and Romberg quotients are
 * derived for each day that has both conditions. rombergOfRecording does this for one recording's
 * day only: it computes figures for just the two recordings of the pair through the function it is
 * given, so a cache can stand behind that function.
 */
#include "SubjectHistory.h"

#include "SubjectDatabase.h"

SubjectMeasurements subjectMeasurements(const QString& subjectCode, const MeasurementStore& store) {
    SubjectDatabase database(uniqueConnectionName("subject-history"), store.database);
    SubjectMeasurements measurements;
    // A non-empty result from openReadOnly means the database could not be opened; the name and
    // rows are then returned empty rather than failing.
    if (!database.openReadOnly().isEmpty()) return measurements;
    // An unknown code leaves the name empty, but its rows are still read.
    if (const auto subject = database.find(subjectCode)) measurements.name = subject->name;
    measurements.rows = MeasurementTable(database.connectionName()).ofSubject(subjectCode);
    return measurements;
}

HistoryEntry historyEntryOf(const MeasurementRow& row, const MeasurementStore& store) {
    // Figures start default-constructed, with an empty problem, so callers must fill them before
    // reading the entry.
    return {row, measurementPath(row.file, store.recordingsFolder), {}};
}

std::optional<RombergOfDay> rombergOfEntries(const RombergPair& pair,
                                             const std::vector<HistoryEntry>& entries) {
    const HistoryEntry& open = entries.at(pair.open);
    const HistoryEntry& closed = entries.at(pair.closed);
    const auto& openResults = open.figures.posturography.results;
    const auto& closedResults = closed.figures.posturography.results;
    if (!openResults || !closedResults) return std::nullopt;
    // Both sides' values are filled from the same results the quotients use, so the table and the
    // quotients agree.
    RombergOfDay day{pair.day, {open.row, {}}, {closed.row, {}}, {}};
    for (std::size_t i = 0; i < kRombergFigures.size(); ++i) {
        day.open.values[i] = kRombergFigures[i].get(*openResults);
        day.closed.values[i] = kRombergFigures[i].get(*closedResults);
    }
    day.quotient = rombergQuotients(*openResults, *closedResults);
    return day;
}

std::vector<HistoryRomberg> historyRomberg(const std::vector<HistoryEntry>& entries) {
    std::vector<MeasurementRow> rows;
    for (const HistoryEntry& entry : entries) rows.push_back(entry.row);
    std::vector<HistoryRomberg> days;
    for (const RombergPair& pair : rombergPairsByDay(rows)) {
        HistoryRomberg romberg{pair, {}};
        // A pair in which a side lacks posturographic results is still listed, with empty
        // quotients, so every day with both conditions appears.
        if (const auto day = rombergOfEntries(pair, entries)) romberg.quotient = day->quotient;
        days.push_back(romberg);
    }
    return days;
}

SubjectHistory subjectHistory(const QString& subjectCode, const MeasurementStore& store,
                              double lowpassHz) {
    SubjectHistory history;
    history.subjectCode = subjectCode;
    SubjectMeasurements measurements = subjectMeasurements(subjectCode, store);
    history.subjectName = measurements.name;
    for (const MeasurementRow& row : measurements.rows) {
        HistoryEntry entry = historyEntryOf(row, store);
        entry.figures = figuresOfRecording(entry.path, lowpassHz);
        // The sway series is not needed once the figures are known.
        if (entry.figures.posturography.results) entry.figures.posturography.results->sway = {};
        history.entries.push_back(std::move(entry));
    }
    history.romberg = historyRomberg(history.entries);
    return history;
}

std::optional<RombergOfDay> rombergOfRecording(const QString& path, const MeasurementStore& store,
                                               const FiguresOfPath& figuresOf) {
    const std::optional<MeasurementRow> row = measurementOf(path, store);
    if (!row) return std::nullopt;
    // The pair is searched among all of the subject's rows, because rombergPairWith's indexes
    // point into those rows.
    const std::vector<MeasurementRow> rows = subjectMeasurements(row->subjectCode, store).rows;
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].file == row->file) index = i;
    if (!index) return std::nullopt;
    const std::optional<RombergPair> pair = rombergPairWith(rows, *index);
    if (!pair) return std::nullopt;
    std::vector<HistoryEntry> entries;
    // An entry is built for every row so the pair's indexes stay valid, but figures are computed
    // only for the two sides below.
    for (const MeasurementRow& r : rows) entries.push_back(historyEntryOf(r, store));
    for (const std::size_t side : {pair->open, pair->closed})
        entries[side].figures = figuresOf(entries[side].path);
    return rombergOfEntries(*pair, entries);
}
