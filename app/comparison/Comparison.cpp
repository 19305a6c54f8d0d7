/*
 * Compares each figure of a follow-up with the trials of its baseline. compareOne gathers one
 * figure's baseline values and their mean and sample SD, takes an MDC95 from the baseline's own
 * spread or from the table, and computes the change. compareFigures runs it over every figure
 * index in order.
 */
#include "Comparison.h"

#include <cmath>

namespace {

FigureComparison compareOne(std::size_t index, const std::vector<FigureValues>& baseline,
                            const Measure& followUp, const MdcTable& table) {
    FigureComparison c;
    c.figure = &kComparisonFigures[index];
    c.followUp = followUp;
    std::vector<double> values;
    for (const FigureValues& trial : baseline) {
        c.baseline.push_back(trial[index]);
        // Missing values stay in c.baseline, so it keeps one slot per recording, but only the
        // present ones count toward n.
        if (trial[index]) values.push_back(*trial[index]);
    }
    const double n = static_cast<double>(values.size());
    if (n >= 1) {
        double sum = 0;
        for (double v : values) sum += v;
        c.baselineMean = sum / n;
    }
    if (n >= 2) {
        double squares = 0;
        for (double v : values) squares += (v - *c.baselineMean) * (v - *c.baselineMean);
        c.baselineSd = std::sqrt(squares / (n - 1));
    }
    // With enough baseline values the MDC comes from their SD. Otherwise the table entry for the
    // figure's key is used, and without one mdc95 stays empty and mdcSource stays None.
    if (values.size() >= std::size_t(kTrialsForOwnMdc)) {
        c.mdc95 = mdc95FromSem(*c.baselineSd);
        c.mdcSource = MdcSource::OwnTrials;
    } else if (auto entry = table.find(c.figure->key); entry != table.end()) {
        c.mdc95 = entry->second;
        c.mdcSource = MdcSource::Table;
    }
    if (c.baselineMean && followUp) {
        c.change = *followUp - *c.baselineMean;
        if (const Measure share = quotient(*c.change, *c.baselineMean))
            c.changePercent = *share * 100;
    }
    if (c.change && c.mdc95) c.exceedsMdc = std::fabs(*c.change) > *c.mdc95;
    return c;
}

}  // namespace

std::vector<FigureComparison> compareFigures(const std::vector<FigureValues>& baseline,
                                             const FigureValues& followUp, const MdcTable& table) {
    std::vector<FigureComparison> result;
    for (std::size_t i = 0; i < kFigureCount; ++i)
        result.push_back(compareOne(i, baseline, followUp[i], table));
    return result;
}
