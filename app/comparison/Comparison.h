// A follow-up measurement against its baseline (one or several recordings of the same
// condition): for each figure both values, the change, the change in % and whether it exceeds
// the minimal detectable change (Mdc.h). A change exactly at the MDC does not exceed it.
#pragma once

#include <optional>
#include <vector>

#include "Mdc.h"
#include "RecordingFigures.h"

enum class MdcSource { None, OwnTrials, Table };

struct FigureComparison {
    const ComparisonFigure* figure = nullptr;
    std::vector<Measure> baseline;  // one per baseline recording, in the order given
    Measure baselineMean;           // of the baseline values there are
    Measure baselineSd;             // sample standard deviation (n - 1), from two values on
    Measure followUp;
    Measure change;         // followUp - baselineMean
    Measure changePercent;  // change / baselineMean · 100
    Measure mdc95;
    MdcSource mdcSource = MdcSource::None;
    std::optional<bool> exceedsMdc;  // |change| > mdc95; nothing without either
};

// Every figure of kComparisonFigures, in its order.
std::vector<FigureComparison> compareFigures(const std::vector<FigureValues>& baseline,
                                             const FigureValues& followUp, const MdcTable& table);
