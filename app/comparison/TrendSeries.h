// The trend of one figure across a subject's sessions: one point per measurement that has the
// figure, at the measurement's place in time order, each with its condition; and the band of
// the comparison's baseline, its mean ± the minimal detectable change, within which a later
// value is no detectable change.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "Comparison.h"
#include "SubjectHistory.h"

struct TrendPoint {
    int session;  // the entry's index, oldest first
    double value;
    int mode;  // 0 eyes open, 1 eyes closed
};

struct TrendBand {
    double centre;  // the baseline mean
    Measure mdc95;  // nothing: only the mean is known
    int mode;       // the baseline's condition
};

struct TrendSeries {
    std::size_t figure = 0;              // index into kComparisonFigures
    std::vector<QString> sessionLabels;  // "03-02": each entry's day
    std::vector<TrendPoint> points;
    std::optional<TrendBand> band;
};

// The trend of kComparisonFigures[figure] over entries; the band from comparison (of that
// figure) when it has a baseline mean, in the baseline's condition baselineMode.
TrendSeries trendSeries(const std::vector<HistoryEntry>& entries, std::size_t figure,
                        const FigureComparison* comparison, int baselineMode);
