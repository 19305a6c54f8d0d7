// A follow-up against its baseline among a subject's measurements: the figures compared with
// the minimal detectable change, whether the conditions differ, and the Romberg days of the
// baseline's and the follow-up's days. What the comparison page shows and its report prints.
#pragma once

#include <vector>

#include "Comparison.h"
#include "SubjectHistory.h"

struct ComparisonChoice {
    std::vector<std::size_t> baseline;  // indexes into the entries
    std::optional<std::size_t> followUp;
};

// The choice a comparison starts with: the latest measurement as the follow-up, and as its
// baseline every measurement of the same condition on the first day that has one (the
// follow-up excepted). Empty without entries.
ComparisonChoice defaultComparisonChoice(const std::vector<HistoryEntry>& entries);

struct EntryComparison {
    std::vector<std::size_t> baseline;  // in time order
    std::size_t followUp = 0;
    std::vector<FigureComparison> figures;
    bool conditionsDiffer = false;      // a baseline recording's condition is not the follow-up's
    std::vector<RombergOfDay> romberg;  // of the baseline's and the follow-up's days, in order
};

// Nothing without a follow-up or a baseline; the follow-up is never its own baseline.
std::optional<EntryComparison> compareEntries(const std::vector<HistoryEntry>& entries,
                                              const ComparisonChoice& choice,
                                              const MdcTable& table);
