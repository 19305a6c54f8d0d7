/*
 * Implements the report subcommand. parse turns the arguments into a ReportRequest or a problem
 * message. runReportCommand then makes both paths absolute, looks up the optional subject, loads
 * and analyses the recording, adds the Romberg figures and composes the PDF. Diagnostics go to err
 * and the page count to out. Every failure returns kCliFileProblem, or reportUsage's result for
 * bad arguments, without composing a report.
 */
#include "report_command.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <optional>

#include "AnalysisColors.h"
#include "AppConstants.h"
#include "CalibrationFile.h"
#include "ColorScale.h"
#include "FontSubstitutions.h"
#include "LowpassSetting.h"
#include "RecordingForAnalysis.h"
#include "RecordingLoader.h"
#include "RecordingSubject.h"
#include "ReportComposer.h"
#include "SubjectDatabase.h"
#include "cli_commands.h"

namespace {

// Filled by parse. The weight stays as typed text until all arguments are seen, and is checked
// only afterwards.
struct ReportRequest {
    QString recording;
    QString pdfPath;
    QString subjectCode;
    QString comment;
    QString weight;                  // as typed; empty when not given
    // Set only when weight parses as a number from 1 to 500 inclusive.
    std::optional<double> weightKg;  // the body mass it gives
};

const char* const kUsage =
    "usage: tessaly-cli report FILE.raw --out REPORT.pdf [--subject CODE] [--comment TEXT]\n"
    "                          [--weight KG]\n"
    "writes the program's data report of FILE.raw; the subject is looked up in\n"
    "VuziRO.db by its code, else the recording's own subject is used (its measurement\n"
    "row, else its header tag; \"未关联\" when it has none). The body-weight check\n"
    "uses --weight, else the stored weight of --subject, else that of the recording's subject.\n";

// A single pass over the arguments: each option takes the next argument as its value, a repeated
// option keeps its last value, and the first bare argument becomes the recording. Anything else
// fails; for example ["a.raw", "--out", "r.pdf", "b.raw"] fails at "b.raw" because a recording is
// already set.
std::optional<ReportRequest> parse(const QStringList& arguments, QString& problem) {
    ReportRequest request;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString* option = nullptr;
        if (argument == "--out") option = &request.pdfPath;
        if (argument == "--subject") option = &request.subjectCode;
        if (argument == "--comment") option = &request.comment;
        if (argument == "--weight") option = &request.weight;
        if (option) {
            // An option given as the last argument has no value to take.
            if (i + 1 >= arguments.size()) {
                problem = argument + " needs a value";
                return std::nullopt;
            }
            *option = arguments[++i];
        } else if (argument.startsWith("--") || !request.recording.isEmpty()) {
            problem = "unexpected argument " + argument;
            return std::nullopt;
        } else {
            request.recording = argument;
        }
    }
    if (request.recording.isEmpty() || request.pdfPath.isEmpty()) {
        problem = "report needs a recording and --out";
        return std::nullopt;
    }
    // Without --weight the request has no weightKg, so the weight comes from a subject later.
    if (request.weight.isEmpty()) return request;
    bool ok = false;
    const double kg = request.weight.toDouble(&ok);
    // The negated range test also rejects NaN, for which both comparisons are false.
    if (!ok || !(kg >= 1 && kg <= 500)) {
        problem = "--weight needs a body mass in kg (1 to 500)";
        return std::nullopt;
    }
    request.weightKg = kg;
    return request;
}

// The subject stored under code, or a message and nothing.
std::optional<SubjectRecord> storedSubject(const QString& code, std::FILE* err) {
    SubjectDatabase database("tessaly-cli-report");
    // An empty string means the database opened; anything else is the message to print.
    const QString problem = database.openReadOnly();
    if (!problem.isEmpty()) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(problem));
        return std::nullopt;
    }
    const std::optional<StoredSubject> subject = database.find(code);
    if (!subject) {
        std::fprintf(err, "tessaly-cli: no subject with the code %s in %s\n", qPrintable(code),
                     qPrintable(activeDatabase().displayName()));
        return std::nullopt;
    }
    return subjectRecordOf(*subject, QDate::currentDate().year());
}

}  // namespace

int runReportCommand(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    QString problem;
    const std::optional<ReportRequest> request = parse(arguments, problem);
    if (!request) return reportUsage(err, qPrintable(problem), kUsage);
    // Absolute paths let outputIsInput tell that the two names are the same file even when they
    // are written differently.
    const QString recording = QFileInfo(request->recording).absoluteFilePath();
    const QString pdfPath = QFileInfo(request->pdfPath).absoluteFilePath();
    if (outputIsInput(recording, pdfPath, err)) return kCliFileProblem;

    std::optional<SubjectRecord> subject;
    // The subject is looked up before the recording is loaded, so a bad code fails without any
    // analysis.
    if (!request->subjectCode.isEmpty()) {
        subject = storedSubject(request->subjectCode, err);
        if (!subject) return kCliFileProblem;
    }
    const MeasurementStore store = programMeasurementStore();
    RecordingLoad load = loadRecordingForAnalysis(recording, plateCalibrationFolder(), store);
    if (load.status != RecordingLoad::Status::Loaded) {
        // The loader's own detail wins; otherwise the status picks the message.
        const QString why = !load.detail.isEmpty() ? load.detail
                            : load.status == RecordingLoad::Status::Empty
                                ? QString("the recording holds no whole frame")
                                : QString("not a readable recording");
        std::fprintf(err, "tessaly-cli: %s: %s\n", qPrintable(recording), qPrintable(why));
        return kCliFileProblem;
    }

    LoadedRecording& measured = *load.recording;
    // A calibration message is only a note: the report still goes ahead.
    if (!measured.calibration.message.isEmpty())
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(measured.calibration.message));
    // Weight precedence: --weight, then the stored subject's weight (0 when it has none);
    // otherwise the weight the recording loaded with is left alone.
    if (request->weightKg)
        measured.subjectWeightKg = *request->weightKg;
    else if (subject)  // the report's subject, not whoever the recording names
        measured.subjectWeightKg = subjectWeightKg(*subject).value_or(0);
    installFontSubstitutions();
    const double lowpassHz = readLowpassSetting(analysisSettingsIniPath());
    ReportResults results = analyzeForReport(
        measured, loadProgramColorScale(), readAnalysisColors(analysisColorsIniPath()), lowpassHz);
    if (!results.balance.rate.warning.empty())
        std::fprintf(err, "tessaly-cli: %s\n", results.balance.rate.warning.c_str());
    // Filled after analyzeForReport and overwriting its romberg field; each recording is read from
    // its path with the same low-pass frequency as the main analysis.
    results.romberg = rombergOfRecording(recording, store, [lowpassHz](const QString& path) {
        return figuresOfRecording(path, lowpassHz);
    });
    // Without --subject, the subject comes from the recording's path, its loaded name and the
    // measurement store.
    const ReportSubject shown =
        subject ? reportSubjectOf(*subject)
                : reportSubjectOf(recordingSubject(recording,
                                                   QString::fromStdString(load.recording->name),
                                                   store, QDate::currentDate().year()));
    // results is moved here and is not used afterwards.
    const ComposedReport report = composeReportPdf(
        pdfPath,
        reportContent(std::move(results), shown, request->comment, QDateTime::currentDateTime()));
    if (!report.written) {
        std::fprintf(err, "tessaly-cli: the report could not be written to %s: %s\n",
                     qPrintable(pdfPath), qPrintable(report.problem));
        return kCliFileProblem;
    }
    std::fprintf(out, "%d pages written to %s\n", report.pages, qPrintable(pdfPath));
    return kCliOk;
}
