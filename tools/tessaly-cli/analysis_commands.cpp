/*
 * Implements the analyze and cop commands. A recording is loaded and its centre-of-pressure series
 * computed, then the static, unit, posturographic and ellipse figures are collected into one
 * RecordingAnalysis, which is written either as compact JSON or as a text summary. loadCopSeries
 * has to run first, because each later step reads a.recording and a.balance; analyze then fills
 * the remaining fields in a fixed order. writeCopCsv uses only the COP series and writes it
 * through writeFileAtomically, after refusing an output path that is the recording itself.
 * Messages go to err with the "tessaly-cli: " prefix, and results go to out.
 */
#include "analysis_commands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "AnalysisResults.h"
#include "AtomicWrite.h"
#include "CalibrationFile.h"
#include "ConfidenceEllipse.h"
#include "CopSeries.h"
#include "RecordingLoader.h"
#include "RecordingSubject.h"
#include "StaticAnalysis.h"
#include "cli_commands.h"
#include "posturography_commands.h"
#include "units_output.h"

namespace {

// Holds every result of one run. recording owns the loaded file and stays null when loading fails;
// the figure fields are only meaningful once analyze has returned true.
struct RecordingAnalysis {
    std::unique_ptr<LoadedRecording> recording;
    StaticAnalysis statics;
    AnalysisResults balance;
    UsableFrameRate rate;
    EllipseOutcome ellipse;
    PosturographyOutcome posturography;
    UnitFigures units;
};

// Loads, cleans and runs the COP series; a message on err and false when the file gives no
// frame.
bool loadCopSeries(const QString& path, RecordingAnalysis& a, std::FILE* err) {
    // Any status other than Loaded ends the command; an empty detail means the file was read but
    // held no frame.
    RecordingLoad load = loadRecording(path);
    if (load.status != RecordingLoad::Status::Loaded) {
        // The loader's explanation names the file already.
        const QString why =
            load.detail.isEmpty() ? path + ": the recording holds no whole frame" : load.detail;
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(why));
        return false;
    }
    // Ownership moves into a, so later steps reach the frames through a.recording.
    a.recording = std::move(load.recording);
    // computeCopSeries fills a.balance and this trajectory; the trajectory is not kept after this
    // function.
    CopTrajectory trajectory;
    a.rate = computeCopSeries(a.recording->frames, a.recording->frameRate, a.balance, trajectory);
    // A frame-rate warning is only reported; the series is still used and the load counts as a
    // success.
    if (!a.rate.warning.empty()) std::fprintf(err, "tessaly-cli: %s\n", a.rate.warning.c_str());
    return true;
}

// The static figures in units through the recording's calibration; the body-weight check with
// weightKg, else with the weight of the subject the recording belongs to, when known.
void analyzeUnits(const QString& path, double weightKg, RecordingAnalysis& a, std::FILE* err) {
    const RecordingCalibration calibration =
        calibrationForRecording(path, plateCalibrationFolder());
    if (!calibration.message.isEmpty())
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(calibration.message));
    // Zero or a negative value means no weight was given. The stored weight is looked up by path
    // and recording name, and value_or(0) hands unitFigures 0 when no subject weight is known.
    if (weightKg <= 0)
        weightKg = recordingSubjectWeightKg(path, QString::fromStdString(a.recording->name),
                                            programMeasurementStore())
                       .value_or(0);
    a.units = unitFigures(a.statics, a.recording->frames, calibration, weightKg);
}

// Every analysis of the program and the standard posturographic measures.
bool analyze(const QString& path, double lowpassHz, double weightKg, RecordingAnalysis& a,
             std::FILE* err) {
    if (!loadCopSeries(path, a, err)) return false;
    a.statics = analyzeStatic(a.recording->frames);
    analyzeUnits(path, weightKg, a, err);
    // Uses the recording's stated frameRate, not a.rate, together with the caller's low-pass
    // cut-off (0 for none).
    a.posturography =
        analyzePosturography(copSamplesWithPressure(a.balance), a.recording->frameRate, lowpassHz);
    // An ellipse message is only printed; analyze still returns true.
    a.ellipse = computeConfidenceEllipse(a.balance, nullptr);
    if (!a.ellipse.message.empty())
        std::fprintf(err, "tessaly-cli: %s\n", a.ellipse.message.c_str());
    return true;
}

// rect becomes [x, y, width, height]; zones keep their stored order.
QJsonObject footJson(const FootRecord& f) {
    QJsonArray zones;
    for (double z : f.zones) zones.append(z);
    return {{"rect", QJsonArray{f.rect.x(), f.rect.y(), f.rect.width(), f.rect.height()}},
            {"zones", zones},
            {"total", f.total},
            {"share", f.share},
            {"front", f.front},
            {"middle", f.middle},
            {"rear", f.rear},
            {"footType", f.footType},
            {"frontHalfLoad", f.frontHalfLoad},
            {"frontHalfShare", f.frontHalfShare},
            {"rearHalfShare", f.rearHalfShare},
            {"contactArea", f.contactArea},
            {"averagePressure", f.averagePressure},
            {"maxPressure", f.maxPressure}};
}

QJsonObject analysisJson(const QString& path, const RecordingAnalysis& a) {
    const StaticAnalysis& s = a.statics;
    const AnalysisResults& b = a.balance;
    // chosenFrame stays 0-based in JSON, while the text summary adds 1.
    const QJsonObject statics{{"chosenFrame", s.grids.chosenFrame},
                              {"left", footJson(s.feet[kLeftFoot])},
                              {"right", footJson(s.feet[kRightFoot])},
                              {"bothFront", s.bothFeet.front},
                              {"bothRear", s.bothFeet.rear}};
    const QJsonObject balance{{"pathLength", b.pathLength},     {"meanSpeedX", b.meanSpeedX},
                              {"meanSpeedY", b.meanSpeedY},     {"maxSpeedX", b.maxSpeedX},
                              {"maxSpeedY", b.maxSpeedY},       {"ellipseArea", b.ellipseArea},
                              {"ellipseAxisA", b.ellipseAxisA}, {"ellipseAxisB", b.ellipseAxisB},
                              {"ellipseAngle", b.ellipseAngle}};
    QJsonObject analysis{{"file", path},
                         {"frames", a.recording->frameCount},
                         {"frameRate", a.recording->frameRate},
                         {"mode", a.recording->measureMode},
                         {"static", statics},
                         {"balance", balance}};
    // The helpers add the posturographic measures and the unit figures as further keys of the same
    // object.
    addPosturographyJson(analysis, a.posturography);
    addUnitsJson(analysis, a.units);
    return analysis;
}

void printSummary(const QString& path, const RecordingAnalysis& a, std::FILE* out) {
    const StaticAnalysis& s = a.statics;
    std::fprintf(out, "%s: %d frames at %d frames/s, mode %d\n", qPrintable(path),
                 a.recording->frameCount, a.recording->frameRate, a.recording->measureMode);
    // The stored index is 0-based, so index 0 prints as "frame 1".
    std::fprintf(out, "static analysis (frame %d of the peak load)\n", s.grids.chosenFrame + 1);
    const char* names[] = {"left ", "right"};
    for (FootSide side : kFootSides) {
        const FootRecord& f = s.feet[side];
        std::fprintf(out,
                     "  %s foot: share %d %%, front/arch/rear %d/%d/%d %%, %s, contact %d mm², "
                     "average %.1f, max %d\n",
                     names[side], f.share, f.front, f.middle, f.rear, qPrintable(f.footType),
                     f.contactArea, f.averagePressure, f.maxPressure);
    }
    std::fprintf(out, "  both feet: front half %d %%, rear half %d %%\n", s.bothFeet.front,
                 s.bothFeet.rear);
    printUnits(a.units, out);
    const AnalysisResults& b = a.balance;
    std::fprintf(out, "balance analysis\n");
    std::fprintf(out, "  path length %.2f mm\n", b.pathLength);
    std::fprintf(out, "  mean speed X %.3f cm/s, Y %.3f cm/s; max X %.3f, Y %.3f cm/s\n",
                 b.meanSpeedX, b.meanSpeedY, b.maxSpeedX, b.maxSpeedY);
    std::fprintf(out, "  95 %% ellipse: area %.2f mm², axes %.2f × %.2f mm, angle %.4f rad\n",
                 b.ellipseArea, b.ellipseAxisA, b.ellipseAxisB, b.ellipseAngle);
    printPosturography(a.posturography, out);
}

// The 'g' format with FloatingPointShortest gives the fewest digits that read back to the same
// double, so 0.1 is written as "0.1".
QByteArray number(double v) { return QByteArray::number(v, 'g', QLocale::FloatingPointShortest); }

}  // namespace

int analyzeRecordingFile(const QString& path, bool json, double lowpassHz, double weightKg,
                         std::FILE* out, std::FILE* err) {
    RecordingAnalysis a;
    // analyze fails only when loading fails, and that maps to exit status 1.
    if (!analyze(path, lowpassHz, weightKg, a, err)) return kCliFileProblem;
    if (json)
        std::fprintf(
            out, "%s\n",
            QJsonDocument(analysisJson(path, a)).toJson(QJsonDocument::Compact).constData());
    else
        printSummary(path, a, out);
    return kCliOk;
}

// The suffix after the file name's last dot and its dot are replaced. "a/b.raw" has suffix "raw",
// left(7 - 3 - 1) gives "a/b", and the result is "a/b.cop.csv". A name without a suffix just gains
// ".cop.csv".
QString defaultCopCsvPath(const QString& rawPath) {
    const QFileInfo info(rawPath);
    const QString base =
        info.suffix().isEmpty() ? rawPath : rawPath.left(rawPath.size() - info.suffix().size() - 1);
    return base + ".cop.csv";
}

int writeCopCsv(const QString& path, const QString& csvPath, std::FILE* out, std::FILE* err) {
    // Checked before loading, so nothing is read when the output would overwrite the recording.
    if (outputIsInput(path, csvPath, err)) return kCliFileProblem;
    RecordingAnalysis a;
    if (!loadCopSeries(path, a, err)) return kCliFileProblem;
    QByteArray text = "frame,time_s,x_mm,y_mm,speed_x_cm_s,speed_y_cm_s,speed_cm_s\n";
    const int frames = a.recording->frameCount;
    for (int k = 0; k < frames; ++k) {
        // QList::value yields (0, 0) for an index the series lacks instead of reading out of
        // range.
        const QPair<double, double> mm = a.balance.copMillimetres.value(k);
        // The frame column is 1-based, but the time uses the 0-based index, so the first frame
        // sits at time 0.
        text += QByteArray::number(k + 1) + ',' + number(k / a.rate.framesPerSecond) + ',' +
                number(mm.first) + ',' + number(mm.second) + ',';
        // Without a speed, the comma after y_mm plus ",," leaves all three speed cells empty.
        if (const std::optional<CopSpeed> speed = measuredSpeed(a.balance, k))
            text += number(speed->x) + ',' + number(speed->y) + ',' + number(speed->path);
        else
            text += ",,";
        text += '\n';
    }
    // An empty returned text means the write succeeded.
    const QString problem = writeFileAtomically(csvPath, text);
    if (!problem.isEmpty()) {
        std::fprintf(err, "tessaly-cli: %s: cannot write (%s)\n", qPrintable(csvPath),
                     qPrintable(problem));
        return kCliFileProblem;
    }
    std::fprintf(out, "%d frames written to %s\n", frames, qPrintable(csvPath));
    return kCliOk;
}
