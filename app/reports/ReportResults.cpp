/*
 * Analyses a loaded recording straight into ReportResults with the given scale and colours. The
 * static analysis, its image and the unit figures are made only when the recording has frames;
 * otherwise the units carry just the calibration. The balance analysis always runs, and the
 * posturography measures are computed from its COP samples at the given low-pass frequency.
 */
#include "ReportResults.h"

#include "AnalysisImages.h"
#include "PressImage.h"

ReportResults analyzeForReport(const LoadedRecording& recording, const ColorOfPressMap& scale,
                               const AnalysisColors& colours, double lowpassHz) {
    ReportResults results;
    results.colours = colours;
    results.scale = scale;
    // Set before the frames check so that a recording without frames still reports its
    // calibration; with frames unitFigures replaces the whole units.
    results.units.calibration = recording.calibration;
    results.sensorHealth = recording.sensorHealth;
    if (!recording.frames.empty()) {
        results.staticAnalysis = analyzeStatic(recording.frames);
        results.analysisImage =
            renderPressImage(scale, results.staticAnalysis.grids.peakGrid, kAnalysisImageSide);
        results.units = unitFigures(results.staticAnalysis, recording.frames, recording.calibration,
                                    recording.subjectWeightKg);
    }
    // Runs also on a recording without frames, with no view passed in.
    results.balance = analyzeBalance(recording.frames, recording.frameRate, nullptr);
    results.posturography = analyzePosturography(copSamplesWithPressure(results.balance.results),
                                                 recording.frameRate, lowpassHz)
                                .results;
    return results;
}
