// The balance analysis of one recording, as the balance view shows it and the report prints it:
// the COP series with its sway figures, the trajectory, the rate used and the ellipse's outcome.
#pragma once

#include <cstdio>
#include <vector>

#include "AnalysisResults.h"
#include "ConfidenceEllipse.h"
#include "CopSeries.h"
#include "FrameCop.h"
#include "PressureMatrix.h"

struct BalanceAnalysis {
    AnalysisResults results;
    CopTrajectory trajectory;
    UsableFrameRate rate;    // the rate the speeds and the time axes use
    EllipseOutcome ellipse;  // whether the three ellipse figures could be computed
};

// Runs the COP series and the confidence ellipse over frames recorded at recordedFrameRate
// (read as usableFrameRate does). The ellipse is reported on diagnostics as
// computeConfidenceEllipse does. Never throws: no frames give empty series and zero figures.
BalanceAnalysis analyzeBalance(const std::vector<PressureMatrix>& frames, double recordedFrameRate,
                               std::FILE* diagnostics = stdout);
