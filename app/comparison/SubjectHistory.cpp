#include "SubjectHistory.h"

#include "SubjectDatabase.h"

namespace {

void readRows(const QString& subjectCode, const MeasurementStore& store, SubjectHistory& history,
              std::vector<MeasurementRow>& rows) {
    SubjectDatabase database("subject-history", store.database);
    if (!database.openReadOnly().isEmpty()) return;
    if (const auto subject = database.find(subjectCode)) history.subjectName = subject->name;
    rows = MeasurementTable(database.connectionName()).ofSubject(subjectCode);
}

}  // namespace

SubjectHistory subjectHistory(const QString& subjectCode, const MeasurementStore& store,
                              double lowpassHz) {
    SubjectHistory history;
    history.subjectCode = subjectCode;
    std::vector<MeasurementRow> rows;
    readRows(subjectCode, store, history, rows);
    for (const MeasurementRow& row : rows) {
        HistoryEntry entry;
        entry.row = row;
        entry.path = measurementPath(row.file, store.recordingsFolder);
        entry.figures = figuresOfRecording(entry.path, lowpassHz);
        // The sway series is not needed once the figures are known.
        if (entry.figures.posturography.results) entry.figures.posturography.results->sway = {};
        history.entries.push_back(std::move(entry));
    }
    for (const RombergPair& pair : rombergPairsByDay(rows)) {
        HistoryRomberg romberg{pair, {}};
        const auto& open = history.entries[pair.open].figures.posturography.results;
        const auto& closed = history.entries[pair.closed].figures.posturography.results;
        if (open && closed) romberg.quotient = rombergQuotients(*open, *closed);
        history.romberg.push_back(romberg);
    }
    return history;
}
