/*
 * Provides the shared formatting of measures (JSON null or a dash when a value is absent), the
 * posturography JSON and text used by analyze, the reports of a recording's figure problems and
 * rate warnings, the parsing of a low-pass cut-off, and the romberg command. rombergCommand
 * measures the eyes-open and eyes-closed files through measuresOf, which uses figuresOfRecording
 * and reportFigureProblems, then prints each Romberg figure of both files with its closed/open
 * quotient.
 */
#include "posturography_commands.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>
#include <optional>

#include "RecordingFormat.h"
#include "Romberg.h"
#include "analysis_commands.h"
#include "cli_commands.h"

// An empty Measure becomes JSON null, so readers can tell a missing value from zero.
QJsonValue measureJson(const Measure& m) { return m ? QJsonValue(*m) : QJsonValue(); }

QByteArray measureText(const Measure& m, int decimals) {
    // Fixed notation with the given decimals: 1.23456 with 3 decimals gives 1.235.
    return m ? QByteArray::number(*m, 'f', decimals) : QByteArray("-");
}

namespace {

QJsonObject entriesJson(const std::vector<NamedMeasure>& entries) {
    QJsonObject object;
    for (const NamedMeasure& e : entries) object.insert(e.key, measureJson(e.value));
    return object;
}

// Nests the time-domain, ellipse and per-axis spectrum measures; the entry helpers supply the key
// and value pairs.
QJsonObject resultsJson(const PosturographyResults& r) {
    const PredictionEllipse& e = r.ellipse95;
    return {{"samples", r.samples},
            {"rate", r.rateHz},
            {"lowpassHz", r.lowpassHz},
            {"time", entriesJson(timeDomainEntries(r.time))},
            {"ellipse95", QJsonObject{{"area", measureJson(e.area)},
                                      {"semiMajor", measureJson(e.semiMajor)},
                                      {"semiMinor", measureJson(e.semiMinor)},
                                      {"angleDeg", measureJson(e.angleDeg)}}},
            {"frequency", QJsonObject{{"ap", entriesJson(spectrumEntries(r.ap))},
                                      {"ml", entriesJson(spectrumEntries(r.ml))}}}};
}

}  // namespace

QByteArray modeName(int mode) {
    if (mode == recording::kEyesOpen) return "eyes open";
    if (mode == recording::kEyesClosed) return "eyes closed";
    // Any other header value is shown by its number, for example 7 as "mode 7".
    return "mode " + QByteArray::number(mode);
}

bool reportFigureProblems(const QString& path, const RecordingFigures& figures, std::FILE* err) {
    // A set problem means there are no figures: the message is printed as it is, without the path,
    // and the caller stops.
    if (!figures.problem.isEmpty()) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(figures.problem));
        return false;
    }
    // A rate warning is printed, but the figures still count as usable.
    if (!figures.rateWarning.empty())
        std::fprintf(err, "tessaly-cli: %s: %s\n", qPrintable(path), figures.rateWarning.c_str());
    return true;
}

namespace {

// The measures of one recording, or a message on err and nothing.
std::optional<PosturographyResults> measuresOf(const QString& path, int expectedMode,
                                               double lowpassHz, std::FILE* err) {
    const RecordingFigures p = figuresOfRecording(path, lowpassHz);
    if (!reportFigureProblems(path, p, err)) return std::nullopt;
    // A mode mismatch only warns; the measures are still used.
    if (p.measureMode != expectedMode)
        std::fprintf(err, "tessaly-cli: warning: %s is recorded with %s, not %s\n",
                     qPrintable(path), modeName(p.measureMode).constData(),
                     modeName(expectedMode).constData());
    if (!p.posturography.results) {
        // The needed count printed is twice the frame rate, two seconds of samples: at 100 Hz that
        // is 200.
        std::fprintf(err, "tessaly-cli: %s: %s (%d frames with pressure, %g needed)\n",
                     qPrintable(path), p.posturography.reason, p.samples, 2 * p.rateHz);
        return std::nullopt;
    }
    return p.posturography.results;
}

}  // namespace

void addPosturographyJson(QJsonObject& analysis, const PosturographyOutcome& outcome) {
    if (outcome.results) {
        analysis.insert("posturography", resultsJson(*outcome.results));
    } else {
        // The key is present but null, so readers can test it before looking for the reason key.
        analysis.insert("posturography", QJsonValue());
        analysis.insert("posturographyReason", outcome.reason);
    }
}

void printPosturography(const PosturographyOutcome& outcome, std::FILE* out) {
    if (!outcome.results) {
        std::fprintf(out, "standard posturography: %s\n", outcome.reason);
        return;
    }
    const PosturographyResults& r = *outcome.results;
    // A cut-off of 0 is printed as none, matching parseLowpass, where 0 means no filter.
    std::fprintf(out, "standard posturography (%d samples at %g Hz, low-pass %s)\n", r.samples,
                 r.rateHz,
                 r.lowpassHz > 0 ? qPrintable(QString::number(r.lowpassHz) + " Hz") : "none");
    std::fprintf(out, "  mvelo %s mm/s, rdist %s mm, totex %s mm, range %s mm\n",
                 measureText(r.time.mvelo, 3).constData(), measureText(r.time.rdist, 3).constData(),
                 measureText(r.time.totex, 2).constData(),
                 measureText(r.time.range, 2).constData());
    std::fprintf(out, "  95 %% prediction ellipse: area %s mm², semi-axes %s × %s mm, angle %s°\n",
                 measureText(r.ellipse95.area, 2).constData(),
                 measureText(r.ellipse95.semiMajor, 2).constData(),
                 measureText(r.ellipse95.semiMinor, 2).constData(),
                 measureText(r.ellipse95.angleDeg, 1).constData());
    // One line format for both axes; each pair holds the axis label and a pointer into the
    // results.
    for (const auto& [name, s] : {std::pair{"AP", &r.ap}, std::pair{"ML", &r.ml}})
        std::fprintf(out, "  %s spectrum: power %s mm², f50 %s Hz, f95 %s Hz, centroid %s Hz\n",
                     name, measureText(s->power, 3).constData(), measureText(s->f50, 3).constData(),
                     measureText(s->f95, 3).constData(), measureText(s->centroid, 3).constData());
}

bool parseLowpass(const QString& text, double& hz) {
    bool ok = false;
    hz = text.toDouble(&ok);
    return ok && std::isfinite(hz) && hz >= 0;
}

int rombergCommand(const QString& openPath, const QString& closedPath, bool json, double lowpassHz,
                   std::FILE* out, std::FILE* err) {
    const std::optional<PosturographyResults> open =
        measuresOf(openPath, recording::kEyesOpen, lowpassHz, err);
    // The eyes-open file is measured first; a problem with it stops before the eyes-closed file is
    // read.
    if (!open) return kCliFileProblem;
    const std::optional<PosturographyResults> closed =
        measuresOf(closedPath, recording::kEyesClosed, lowpassHz, err);
    if (!closed) return kCliFileProblem;

    if (json) {
        QJsonObject openJson, closedJson, quotientJson;
        for (const RombergFigure& f : kRombergFigures) {
            openJson.insert(f.key, measureJson(f.get(*open)));
            closedJson.insert(f.key, measureJson(f.get(*closed)));
            // Each quotient is computed from the same two measures written under open and closed.
            quotientJson.insert(f.key, measureJson(rombergQuotient(f.get(*open), f.get(*closed))));
        }
        const QJsonObject object{
            {"open", openJson}, {"closed", closedJson}, {"quotient", quotientJson}};
        std::fprintf(out, "%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
        return kCliOk;
    }
    std::fprintf(out, "Romberg quotients, eyes closed / eyes open\n");
    std::fprintf(out, "  eyes open:   %s\n  eyes closed: %s\n", qPrintable(openPath),
                 qPrintable(closedPath));
    std::fprintf(out, "  %-22s %12s %12s %12s\n", "", "open", "closed", "closed/open");
    // The same figures as the JSON keys, one row per entry of kRombergFigures, at three decimals.
    for (const RombergFigure& f : kRombergFigures)
        std::fprintf(out, "  %-22s %12s %12s %12s\n", f.label,
                     measureText(f.get(*open), 3).constData(),
                     measureText(f.get(*closed), 3).constData(),
                     measureText(rombergQuotient(f.get(*open), f.get(*closed)), 3).constData());
    return kCliOk;
}
