/*
 * Runs computeCopSeries first, since the ellipse is computed from the results it fills, and keeps
 * the rate it returns.
 */
#include "BalanceAnalysis.h"

BalanceAnalysis analyzeBalance(const std::vector<PressureMatrix>& frames, double recordedFrameRate,
                               std::FILE* diagnostics) {
    BalanceAnalysis analysis;
    analysis.rate =
        computeCopSeries(frames, recordedFrameRate, analysis.results, analysis.trajectory);
    analysis.ellipse = computeConfidenceEllipse(analysis.results, diagnostics);
    return analysis;
}
