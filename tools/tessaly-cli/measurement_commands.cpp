/*
 * Implements the verify, compare and history commands and the JSON of one measurement row. Rows
 * come from programMeasurementStore() and figures from figuresOfRecording(), with the helpers of
 * posturography_commands for measure text, measure JSON and problem reports. compare parses its
 * own path lists, takes the figures of each baseline and of the one follow-up, and passes them
 * with the MDC table to compareFigures(). history gets a SubjectHistory for a code and prints its
 * entries and its Romberg days. Each command prints either compact JSON or aligned text and
 * returns kCliOk, kCliFileProblem or the status that reportUsage() gives.
 */
#include "measurement_commands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Comparison.h"
#include "RecordingRegistration.h"
#include "SubjectHistory.h"
#include "cli_commands.h"
#include "posturography_commands.h"

namespace {

const char* const kCompareUsage =
    "usage: tessaly-cli compare --baseline A.raw [B.raw ...] --follow-up C.raw [--json] "
    "[--lowpass F]\n";
const char* const kHistoryUsage = "usage: tessaly-cli history CODE [--json] [--lowpass F]\n";

void printJson(const QJsonObject& object, std::FILE* out) {
    std::fprintf(out, "%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
}

// The same object serves measurementJsonOf and each history measurement, which adds its path,
// figures and problem keys to it.
QJsonObject rowJson(const MeasurementRow& row) {
    return {{"file", row.file},
            {"subject", row.subjectCode},
            {"started", row.started},
            {"durationSeconds", row.durationSeconds},
            {"frameRate", row.frameRate},
            {"frames", row.frames},
            {"missedFrames", row.missedFrames},
            {"mode", row.mode},
            {"plateSerial", row.plateSerial},
            {"sha256", row.sha256},
            {"programVersion", row.programVersion},
            {"protocol", row.protocol}};
}

QJsonValue figuresJson(const RecordingFigures& figures) {
    // A recording whose figures failed gets null instead of an object; history reports the reason
    // under its own problem key.
    if (!figures.problem.isEmpty()) return QJsonValue();
    QJsonObject object;
    // One key per entry of kComparisonFigures, with each absent measure written as null through
    // measureJson.
    for (std::size_t i = 0; i < kFigureCount; ++i)
        object.insert(kComparisonFigures[i].key, measureJson(figures.values[i]));
    return object;
}

// MdcSource::None falls out of the switch to null, so the JSON tells whether the MDC came from the
// baseline trials, from the table or from nowhere.
QJsonValue mdcSourceJson(MdcSource source) {
    switch (source) {
        case MdcSource::OwnTrials:
            return "baselineTrials";
        case MdcSource::Table:
            return "table";
        case MdcSource::None:
            break;
    }
    return QJsonValue();
}

QJsonObject comparisonJson(const FigureComparison& c) {
    QJsonArray baseline;
    for (const Measure& value : c.baseline) baseline.append(measureJson(value));
    // exceedsMdc is optional: with no MDC to compare against it is written as null, not false.
    return {{"baseline", baseline},
            {"baselineMean", measureJson(c.baselineMean)},
            {"baselineSd", measureJson(c.baselineSd)},
            {"followUp", measureJson(c.followUp)},
            {"change", measureJson(c.change)},
            {"changePercent", measureJson(c.changePercent)},
            {"mdc95", measureJson(c.mdc95)},
            {"mdcSource", mdcSourceJson(c.mdcSource)},
            {"exceedsMdc", c.exceedsMdc ? QJsonValue(*c.exceedsMdc) : QJsonValue()}};
}

void printComparison(const std::vector<FigureComparison>& comparisons, std::FILE* out) {
    // The header widths match the row format below so the columns line up; each value comes from
    // measureText, which prints a dash for an absent measure.
    std::fprintf(out, "%-22s %10s %8s %10s %10s %9s %10s  %s\n", "figure", "baseline", "sd",
                 "follow-up", "change", "change %", "MDC95", "beyond MDC");
    for (const FigureComparison& c : comparisons) {
        // An empty exceedsMdc gives the no-decision text; otherwise the answer is yes or no.
        const char* beyond = !c.exceedsMdc ? "MDC 不可用" : *c.exceedsMdc ? "yes" : "no";
        // When an MDC exists but the change itself could not be computed, a dash replaces the text
        // chosen above.
        if (c.mdc95 && !c.change) beyond = "-";
        std::fprintf(out, "%-22s %10s %8s %10s %10s %9s %10s  %s\n",
                     (QByteArray(c.figure->label) + " (" + c.figure->unit + ")").constData(),
                     measureText(c.baselineMean, 3).constData(),
                     measureText(c.baselineSd, 3).constData(),
                     measureText(c.followUp, 3).constData(), measureText(c.change, 3).constData(),
                     measureText(c.changePercent, 1).constData(),
                     measureText(c.mdc95, 3).constData(), beyond);
    }
}

// The figures of path, or a message on err and nothing.
std::optional<RecordingFigures> figuresOrMessage(const QString& path, double lowpassHz,
                                                 std::FILE* err) {
    RecordingFigures figures = figuresOfRecording(path, lowpassHz);
    // A problem already printed ends here with nothing; a replaced frame rate only warns and the
    // figures are kept.
    if (!reportFigureProblems(path, figures, err)) return std::nullopt;
    // Missing posturographic results still return the figures: the message is only a warning and
    // the caller compares whatever values exist.
    if (!figures.posturography.results)
        std::fprintf(err, "tessaly-cli: %s: %s: no posturographic figures\n", qPrintable(path),
                     figures.posturography.reason);
    return figures;
}

}  // namespace

QJsonValue measurementJsonOf(const QString& path) {
    // Looks the path up in the active database; a recording with no row gives JSON null, not an
    // error.
    const std::optional<MeasurementRow> row = measurementOf(path, programMeasurementStore());
    return row ? QJsonValue(rowJson(*row)) : QJsonValue();
}

int verifyCommand(const QString& path, std::FILE* out, std::FILE* err) {
    // Checked before the database lookup, so a missing path is told apart from a file that exists
    // but has no row.
    if (!QFileInfo(path).isFile()) {
        std::fprintf(err, "tessaly-cli: %s: no such file\n", qPrintable(path));
        return kCliFileProblem;
    }
    const std::optional<MeasurementRow> row = measurementOf(path, programMeasurementStore());
    if (!row) {
        // Printed on out as a finding about the file, yet the status is still the file-problem
        // one.
        std::fprintf(out, "%s: no measurement row\n", qPrintable(path));
        return kCliFileProblem;
    }
    const QString sha256 = sha256OfFile(path);
    // An empty hash is taken to mean the file could not be read.
    if (sha256.isEmpty()) {
        std::fprintf(err, "tessaly-cli: %s: cannot be read\n", qPrintable(path));
        return kCliFileProblem;
    }
    // Plain string equality with the stored hash: any difference, letter case included, counts as
    // changed.
    if (sha256 == row->sha256) {
        std::fprintf(out, "%s: unchanged since recorded (sha256 %s)\n", qPrintable(path),
                     qPrintable(sha256));
        return kCliOk;
    }
    std::fprintf(out, "%s: CHANGED since recorded (sha256 recorded %s, now %s)\n", qPrintable(path),
                 qPrintable(row->sha256), qPrintable(sha256));
    return kCliFileProblem;
}

int compareCommand(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    QStringList baselinePaths, followUpPaths, rest;
    QStringList* filling = nullptr;
    // Each --baseline or --follow-up switch decides where the following bare words go; any other
    // option, or a bare word before either switch, goes to rest and stops the filling. Example:
    // --baseline a.raw b.raw --json --follow-up c.raw gives baselines a.raw and b.raw, rest --json
    // and follow-up c.raw; in --baseline a.raw --lowpass 5 b.raw, both 5 and b.raw land in rest.
    for (const QString& argument : arguments) {
        if (argument == "--baseline")
            filling = &baselinePaths;
        else if (argument == "--follow-up")
            filling = &followUpPaths;
        else if (argument.startsWith("--") || !filling) {
            rest << argument;
            filling = nullptr;
        } else
            filling->append(argument);
    }
    // rest holds only what was not taken as a path, so the option parser sees the options alone.
    const MeasureOptions options = measureOptions(rest, 0);
    if (options.problem) return reportUsage(err, options.problem, kCompareUsage);
    // Exactly one follow-up: a second path after --follow-up is refused, not ignored.
    if (baselinePaths.isEmpty() || followUpPaths.size() != 1)
        return reportUsage(err, "compare needs at least one baseline and one follow-up recording",
                           kCompareUsage);

    std::vector<FigureValues> baseline;
    std::vector<int> modes;
    // Stops at the first baseline with a problem, before the follow-up is read.
    for (const QString& path : baselinePaths) {
        const std::optional<RecordingFigures> figures =
            figuresOrMessage(path, options.lowpassHz, err);
        if (!figures) return kCliFileProblem;
        // baseline and modes stay index-aligned with baselinePaths, which the mode warning below
        // relies on.
        baseline.push_back(figures->values);
        modes.push_back(figures->measureMode);
    }
    const std::optional<RecordingFigures> followUp =
        figuresOrMessage(followUpPaths.first(), options.lowpassHz, err);
    if (!followUp) return kCliFileProblem;
    // Eyes open and eyes closed differ by design: such a change is no change of the subject.
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i] != followUp->measureMode)
            std::fprintf(err,
                         "tessaly-cli: warning: %s is recorded with %s, the follow-up with %s\n",
                         qPrintable(baselinePaths[int(i)]), modeName(modes[i]).constData(),
                         modeName(followUp->measureMode).constData());

    const std::vector<FigureComparison> comparisons =
        compareFigures(baseline, followUp->values, readMdcTable(mdcTableIniPath()));
    if (options.json) {
        QJsonObject figures;
        // Keyed by each comparison's figure key, one entry per comparison.
        for (const FigureComparison& c : comparisons)
            figures.insert(c.figure->key, comparisonJson(c));
        printJson({{"baselineFiles", QJsonArray::fromStringList(baselinePaths)},
                   {"followUpFile", followUpPaths.first()},
                   {"lowpassHz", options.lowpassHz},
                   {"figures", figures}},
                  out);
        return kCliOk;
    }
    std::fprintf(out, "follow-up %s against %d baseline recording(s)\n",
                 qPrintable(followUpPaths.first()), int(baselinePaths.size()));
    printComparison(comparisons, out);
    return kCliOk;
}

int historyCommand(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    // The subject code must come first; a leading option is treated as a missing code.
    if (arguments.isEmpty() || arguments.first().startsWith("--"))
        return reportUsage(err, "history needs a subject's code", kHistoryUsage);
    // Options are parsed from index 1, after the code.
    const MeasureOptions options = measureOptions(arguments, 1);
    if (options.problem) return reportUsage(err, options.problem, kHistoryUsage);
    const SubjectHistory history =
        subjectHistory(arguments.first(), programMeasurementStore(), options.lowpassHz);

    if (options.json) {
        QJsonArray measurements;
        for (const HistoryEntry& entry : history.entries) {
            QJsonObject object = rowJson(entry.row);
            object.insert("path", entry.path);
            object.insert("figures", figuresJson(entry.figures));
            object.insert("problem", entry.figures.problem.isEmpty()
                                         ? QJsonValue()
                                         : QJsonValue(entry.figures.problem));
            measurements.append(object);
        }
        QJsonArray romberg;
        for (const HistoryRomberg& day : history.romberg) {
            QJsonObject quotient;
            for (std::size_t i = 0; i < kRombergFigures.size(); ++i)
                quotient.insert(kRombergFigures[i].key, measureJson(day.quotient[i]));
            // day.pair holds indices into history.entries for the open and closed recordings,
            // turned into their file names here.
            romberg.append(QJsonObject{{"day", day.pair.day},
                                       {"open", history.entries[day.pair.open].row.file},
                                       {"closed", history.entries[day.pair.closed].row.file},
                                       {"quotient", quotient}});
        }
        // An empty subject name becomes null, not an empty string.
        printJson({{"subject", history.subjectCode},
                   {"name",
                    history.subjectName.isEmpty() ? QJsonValue() : QJsonValue(history.subjectName)},
                   {"lowpassHz", options.lowpassHz},
                   {"measurements", measurements},
                   {"romberg", romberg}},
                  out);
        return kCliOk;
    }
    std::fprintf(out, "%s %s: %d measurement(s)\n", qPrintable(history.subjectCode),
                 qPrintable(history.subjectName), int(history.entries.size()));
    for (const HistoryEntry& entry : history.entries) {
        const MeasurementRow& row = entry.row;
        // missedFrames is cast so that it matches %lld whatever its own integer type is.
        std::fprintf(out, "%s  %s  %.1f s  missed %lld  %s  %s\n", qPrintable(row.started),
                     modeName(row.mode).constData(), row.durationSeconds,
                     static_cast<long long>(row.missedFrames), qPrintable(row.protocol),
                     qPrintable(row.file));
        // An entry whose figures failed shows its problem instead of the figure line.
        if (!entry.figures.problem.isEmpty()) {
            std::fprintf(out, "    %s\n", qPrintable(entry.figures.problem));
            continue;
        }
        // Three spaces plus the space before each key indent the figures under their row.
        QByteArray line = "   ";
        for (std::size_t i = 0; i < kFigureCount; ++i)
            line += QByteArray(" ") + kComparisonFigures[i].key + " " +
                    measureText(entry.figures.values[i], 2);
        std::fprintf(out, "%s\n", line.constData());
    }
    for (const HistoryRomberg& day : history.romberg) {
        // One line per day that has an open and closed pair, with the quotients to three decimals.
        QByteArray line = "Romberg " + day.pair.day.toUtf8() + ":";
        for (std::size_t i = 0; i < kRombergFigures.size(); ++i)
            line +=
                QByteArray(" ") + kRombergFigures[i].key + " " + measureText(day.quotient[i], 3);
        std::fprintf(out, "%s\n", line.constData());
    }
    return kCliOk;
}
