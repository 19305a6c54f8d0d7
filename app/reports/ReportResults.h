// The analysed results a data report prints: the static analysis with its image and drawing
// colours and its figures in units, the health of the recording's sensors, the balance analysis
// and, when the recording is long enough, the standard posturographic measures (with the day's
// Romberg quotients where there are some). The program gathers them from its views; tessaly-cli
// report computes them from the recording the same way.
#pragma once

#include <QImage>
#include <optional>

#include "AnalysisColors.h"
#include "BalanceAnalysis.h"
#include "ColorScale.h"
#include "LoadedRecording.h"
#include "Posturography.h"
#include "StaticAnalysis.h"
#include "SubjectHistory.h"
#include "UnitFigures.h"

struct ReportResults {
    StaticAnalysis staticAnalysis;
    QImage analysisImage;  // the peak grid through the colour scale
    AnalysisColors colours;
    UnitFigures units;
    SensorHealth sensorHealth;  // of the frames as stored
    ColorOfPressMap scale;      // for the image's legend
    BalanceAnalysis balance;
    std::optional<PosturographyResults> posturography;
    // The Romberg quotients of the recording's day, when its subject was measured there in
    // both conditions.
    std::optional<RombergOfDay> romberg;
};

// The results of recording as opening it in the program gives them: the static analysis and
// its image drawn through scale, its figures in units through the recording's calibration with
// its subject's weight, the balance analysis at the recording's rate and the standard measures
// low-pass filtered at lowpassHz. Prints nothing. A recording without frames gives zero figures.
ReportResults analyzeForReport(const LoadedRecording& recording, const ColorOfPressMap& scale,
                               const AnalysisColors& colours, double lowpassHz);
