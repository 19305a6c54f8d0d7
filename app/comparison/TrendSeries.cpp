/*
 * Builds the trend of one figure from history entries: a day label for every entry, a point only
 * for entries with that figure's value, and a band when the comparison has a baseline mean.
 */
#include "TrendSeries.h"

TrendSeries trendSeries(const std::vector<HistoryEntry>& entries, std::size_t figure,
                        const FigureComparison* comparison, int baselineMode) {
    TrendSeries series;
    series.figure = figure;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& entry = entries[i];
        // Characters 5 to 9 of the start text, the month and day of an ISO date-time.
        series.sessionLabels.push_back(entry.row.started.mid(5, 5));
        if (const Measure& value = entry.figures.values.at(figure))
            series.points.push_back({int(i), *value, entry.row.mode == 1 ? 1 : 0});
    }
    if (comparison && comparison->baselineMean)
        series.band =
            TrendBand{*comparison->baselineMean, comparison->mdc95, baselineMode == 1 ? 1 : 0};
    return series;
}
