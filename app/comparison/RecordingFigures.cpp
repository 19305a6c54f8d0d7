/*
 * Defines the eight comparison figures and computes them for one recording. The file is loaded,
 * the centre-of-pressure series is derived at a usable frame rate, the posturographic analysis
 * runs on the frames with pressure, and the static analysis gives each foot's load share and type.
 * A file that does not load yields only a problem text, and its figure values stay empty.
 */
#include "RecordingFigures.h"

#include "CopSeries.h"
#include "RecordingLoader.h"
#include "StaticAnalysis.h"

// The order here fixes the index of each figure in FigureValues, which later code addresses by
// number (0 to 7).
const std::array<ComparisonFigure, kFigureCount> kComparisonFigures = {{
    {"mvelo", "mvelo", "mm/s"},
    {"mveloAp", "mveloAp", "mm/s"},
    {"mveloMl", "mveloMl", "mm/s"},
    {"rdist", "rdist", "mm"},
    {"totex", "totex", "mm"},
    {"ellipse95Area", "ellipse95 area", "mm²"},
    {"leftShare", "left share", "%"},
    {"rightShare", "right share", "%"},
}};

RecordingFigures figuresOfRecording(const QString& path, double lowpassHz) {
    RecordingFigures figures;
    RecordingLoad load = loadRecording(path);
    if (load.status != RecordingLoad::Status::Loaded) {
        // A failed load without a detail still gets a message, so problem is never empty on this
        // path, and callers read a non-empty problem as "no figures".
        figures.problem =
            load.detail.isEmpty() ? path + ": the recording holds no whole frame" : load.detail;
        return figures;
    }
    const LoadedRecording& recording = *load.recording;
    figures.measureMode = recording.measureMode;
    AnalysisResults balance;
    CopTrajectory trajectory;
    const UsableFrameRate rate =
        computeCopSeries(recording.frames, recording.frameRate, balance, trajectory);
    figures.rateHz = rate.framesPerSecond;
    figures.rateWarning = rate.warning;
    const std::vector<SwayPoint> samples = copSamplesWithPressure(balance);
    figures.samples = static_cast<int>(samples.size());
    figures.posturography = analyzePosturography(samples, recording.frameRate, lowpassHz);
    // Slots 0 to 5 follow kComparisonFigures' order and stay empty when the analysis gives no
    // results; the load shares below are filled either way.
    if (const auto& r = figures.posturography.results) {
        figures.values[0] = r->time.mvelo;
        figures.values[1] = r->time.mveloAp;
        figures.values[2] = r->time.mveloMl;
        figures.values[3] = r->time.rdist;
        figures.values[4] = r->time.totex;
        figures.values[5] = r->ellipse95.area;
    }
    const StaticAnalysis statics = analyzeStatic(recording.frames);
    figures.values[6] = statics.feet[kLeftFoot].share;
    figures.values[7] = statics.feet[kRightFoot].share;
    figures.footTypes = {statics.feet[kLeftFoot].footType, statics.feet[kRightFoot].footType};
    return figures;
}
