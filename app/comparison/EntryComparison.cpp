/*
 * Builds a comparison from a subject's history entries. The default choice picks baseline and
 * follow-up by condition and day, and compareEntries cleans the chosen indexes, compares the
 * figures and collects the Romberg days of the compared measurements.
 */
#include "EntryComparison.h"

#include <algorithm>
#include <set>

ComparisonChoice defaultComparisonChoice(const std::vector<HistoryEntry>& entries) {
    ComparisonChoice choice;
    if (entries.empty()) return choice;
    const std::size_t followUp = entries.size() - 1;
    choice.followUp = followUp;
    const int mode = entries[followUp].row.mode;
    QString firstDay;
    // Example: the entries open d1, closed d1, open d1, open d2, open d3 give follow-up 4 and
    // baseline 0 and 2; the first entry of the same condition fixes the day.
    for (std::size_t i = 0; i < followUp; ++i) {
        if (entries[i].row.mode != mode) continue;
        const QString day = measurementDay(entries[i].row);
        if (firstDay.isEmpty()) firstDay = day;
        if (day == firstDay) choice.baseline.push_back(i);
    }
    return choice;
}

std::optional<EntryComparison> compareEntries(const std::vector<HistoryEntry>& entries,
                                              const ComparisonChoice& choice,
                                              const MdcTable& table) {
    if (!choice.followUp || *choice.followUp >= entries.size()) return std::nullopt;
    EntryComparison result;
    result.followUp = *choice.followUp;
    // The set sorts the indexes and removes duplicates; out-of-range indexes and the follow-up
    // itself are dropped.
    for (std::size_t i : std::set<std::size_t>(choice.baseline.begin(), choice.baseline.end()))
        if (i < entries.size() && i != result.followUp) result.baseline.push_back(i);
    if (result.baseline.empty()) return std::nullopt;

    const HistoryEntry& followUp = entries[result.followUp];
    std::vector<FigureValues> baseline;
    std::set<QString> days{measurementDay(followUp.row)};
    for (std::size_t i : result.baseline) {
        baseline.push_back(entries[i].figures.values);
        result.conditionsDiffer |= entries[i].row.mode != followUp.row.mode;
        days.insert(measurementDay(entries[i].row));
    }
    result.figures = compareFigures(baseline, followUp.figures.values, table);

    std::vector<MeasurementRow> rows;
    for (const HistoryEntry& entry : entries) rows.push_back(entry.row);
    // Pairs are sought among all entries, then kept only for the compared days; a pair for which
    // rombergOfEntries gives nothing is left out.
    for (const RombergPair& pair : rombergPairsByDay(rows))
        if (days.count(pair.day))
            if (auto day = rombergOfEntries(pair, entries)) result.romberg.push_back(*day);
    return result;
}
