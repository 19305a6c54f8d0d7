/*
 * Parses tessaly-cli's command line and runs the chosen command. runCli reads the command word at
 * position 0 and the file at position 1, checks each command's options, and calls either a local
 * helper (info, export-csv, dump) or a command defined in another file. The local helpers open a
 * recording in one of two ways: openRecording uses RecordingFile for the header and frame count
 * only, and readFrames uses readStoredRecording for the frames themselves. Local failures print a
 * "tessaly-cli:" message on err and return kCliUsage for command-line mistakes or kCliFileProblem
 * for file problems. measureOptions, outputIsInput and reportUsage are shared with the other
 * command files.
 */
#include "cli_commands.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "CalibrationFile.h"
#include "CopSeries.h"
#include "CsvExport.h"
#include "FileIdentity.h"
#include "FrameCleaning.h"
#include "PlateRecording.h"
#include "RecordingCalibration.h"
#include "RecordingLoader.h"
#include "analysis_commands.h"
#include "health_command.h"
#include "measurement_commands.h"
#include "posturography_commands.h"

namespace {

const char* const kUsage =
    "usage: tessaly-cli info FILE.raw\n"
    "       tessaly-cli export-csv FILE.raw [OUT.csv] [--kpa]\n"
    "       tessaly-cli dump FILE.raw [--cleaned] [--frame N]\n"
    "       tessaly-cli analyze FILE.raw [--json] [--lowpass F] [--weight KG]\n"
    "       tessaly-cli health FILE.raw [--json]\n"
    "       tessaly-cli cop FILE.raw [OUT.csv]\n"
    "       tessaly-cli romberg OPEN.raw CLOSED.raw [--json] [--lowpass F]\n"
    "       tessaly-cli verify FILE.raw\n"
    "       tessaly-cli compare --baseline A.raw [B.raw ...] --follow-up C.raw [--json]\n"
    "                           [--lowpass F]\n"
    "       tessaly-cli history CODE [--json] [--lowpass F]\n"
    "       tessaly-cli report FILE.raw --out REPORT.pdf [--subject CODE] [--comment TEXT]\n"
    "                          [--weight KG]\n"
    "       tessaly-cli record --seconds S [--mode open|closed] [--subject CODE] [--port N]\n"
    "                          [--address A] [--out FILE.raw]\n"
    "       tessaly-cli db migrate --from URL --to URL [--recordings FOLDER]\n"
    "every command takes --database URL (sqlite:PATH or postgresql://user@host:port/dbname):\n"
    "the subjects database to use instead of the program's setting;\n"
    "info prints the header and frame count as one JSON object (and under \"plate\" the\n"
    "serial, address, frames, missed, refused, start and rate of FILE.raw.json when there, and\n"
    "under \"measurement\" its row in the subjects database or null); export-csv writes the CSV "
    "of\n"
    "the program's export (default: FILE.csv); dump prints frames as CSV lines, as stored or\n"
    "cleaned as the program cleans them on opening (N from 1; all frames without it); analyze\n"
    "prints the static and balance figures and the standard posturographic measures (one JSON\n"
    "object with --json); cop writes the centre-of-pressure series as CSV (default:\n"
    "FILE.cop.csv); romberg compares an eyes-open with an eyes-closed recording (quotients\n"
    "closed / open); report writes the program's data report (5 or 6 pages) without a window;\n"
    "verify compares the file's SHA-256 with its measurement row (exit 0 the same, 1 changed or\n"
    "no row); compare sets a follow-up against one or several baseline recordings with the\n"
    "minimal detectable change; history lists a subject's measurements with their figures.\n"
    "--lowpass F sets the low-pass cut-off of the standard measures in Hz (default 10, 0: none).\n"
    "--kpa writes pressures in kPa through the recording's calibration instead of counts;\n"
    "--weight KG adds the body-weight check (default: the stored weight of the subject of the\n"
    "recording's row or tag); health lists dead, hot and saturated sensor cells.\n";

// Binds this program's usage text, so every call returns kCliUsage after printing the problem and
// the text.
int usage(std::FILE* err, const char* problem) { return reportUsage(err, problem, kUsage); }

// The recording's stored frames, or a message and false.
bool readFrames(const QString& path, StoredRecording& stored, std::FILE* err) {
    // Any status other than Read is reported through the loader's detail text.
    stored = readStoredRecording(path);
    if (stored.status != StoredRecording::Status::Read) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(stored.detail));
        return false;
    }
    // A file that reads correctly but holds no whole frame is refused here, so dump never sees an
    // empty list.
    if (stored.contents.frames.empty()) {
        std::fprintf(err, "tessaly-cli: %s: the recording holds no whole frame\n",
                     qPrintable(path));
        return false;
    }
    return true;
}

// The recording opened for its header and frame count only, or a message and false.
bool openRecording(const QString& path, RecordingFile& file, std::FILE* err) {
    const RecordingError opened = file.open(path);
    if (!opened.ok()) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(opened.message));
        return false;
    }
    // Zero frames is treated as a file problem even when the header opened cleanly.
    if (file.frameCount() == 0) {
        std::fprintf(err, "tessaly-cli: %s: the recording holds no whole frame\n",
                     qPrintable(path));
        return false;
    }
    // The frame-rate warning is only printed; opening still succeeds.
    const std::string warning = usableFrameRate(file.header().frameRate).warning;
    if (!warning.empty())
        std::fprintf(err, "tessaly-cli: %s: %s\n", qPrintable(path), warning.c_str());
    return true;
}

int info(const QString& path, std::FILE* out, std::FILE* err) {
    RecordingFile file;
    if (!openRecording(path, file, err)) return kCliFileProblem;
    QJsonObject object{{"tag", file.header().tag},
                       {"frameRate", file.header().frameRate},
                       {"mode", file.header().measureMode},
                       {"frames", file.frameCount()},
                       {"trailingBytes", file.trailingBytes()}};
    // What the recording side file says about the reception, when there is one.
    QFile side(recordingSidePath(path));
    // When the side file is absent or cannot be opened, the "plate" key is simply left out.
    if (side.open(QIODevice::ReadOnly)) {
        // At most 65536 bytes are read. Text that is not a JSON object yields an empty object, so
        // no plate entry is added.
        const QJsonObject counts = QJsonDocument::fromJson(side.read(65536)).object();
        QJsonObject plate;
        // Only these keys are copied, in this order, and keys the side file lacks are skipped.
        for (const char* key :
             {"serial", "address", "frames", "missed", "lost", "refused", "started", "rate"})
            if (counts.contains(key)) plate.insert(key, counts.value(key));
        if (!plate.isEmpty()) object.insert("plate", plate);
    }
    // The measurement entry is always present, holding whatever measurementJsonOf returns for the
    // path.
    object.insert("measurement", measurementJsonOf(path));
    std::fprintf(out, "%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    return kCliOk;
}

int exportCsv(const QString& path, const QString& csvPath, bool kpa, std::FILE* out,
              std::FILE* err) {
    // Checked before opening, so the recording is never overwritten by its own export.
    if (outputIsInput(path, csvPath, err)) return kCliFileProblem;
    RecordingFile file;
    if (!openRecording(path, file, err)) return kCliFileProblem;
    std::optional<PlateCalibration> calibration;
    // The calibration is only looked up with --kpa. Without it the optional stays empty and the
    // export writes counts.
    if (kpa) {
        const RecordingCalibration used = calibrationForRecording(path, plateCalibrationFolder());
        if (!used.message.isEmpty())
            std::fprintf(err, "tessaly-cli: %s\n", qPrintable(used.message));
        // A recording without a calibration still exports in kPa through the default calibration,
        // after a warning.
        if (!used.calibration.calibrated())
            std::fprintf(err, "tessaly-cli: %s: kPa through the default calibration (%s)\n",
                         qPrintable(path), qPrintable(units::uncalibratedText()));
        calibration = used.calibration;
    }
    const CsvExportResult result = exportRecordingToCsv(path, csvPath, calibration);
    if (result.status != CsvExportResult::Status::Exported) {
        std::fprintf(err, "tessaly-cli: %s: %s\n", qPrintable(csvPath), qPrintable(result.detail));
        return kCliFileProblem;
    }
    std::fprintf(out, "%d frames written to %s\n", result.frames, qPrintable(csvPath));
    return kCliOk;
}

int dump(const QString& path, bool cleaned, int frameNumber, std::FILE* out, std::FILE* err) {
    StoredRecording stored;
    if (!readFrames(path, stored, err)) return kCliFileProblem;
    auto& frames = stored.contents.frames;
    const int count = static_cast<int>(frames.size());
    // A frameNumber of 0 means all frames. A number past the end is treated as a command-line
    // mistake (status 2), not a file problem.
    if (frameNumber > count) {
        std::fprintf(err, "tessaly-cli: %s has %d frames, no frame %d\n", qPrintable(path), count,
                     frameNumber);
        return kCliUsage;
    }
    QByteArray line;
    for (int k = 1; k <= count; ++k) {
        if (frameNumber != 0 && k != frameNumber) continue;
        // cleanFrame changes the stored frame in place, and only frames that are printed get
        // cleaned.
        if (cleaned) cleanFrame(frames[k - 1]);
        // The buffer is cleared for each frame, so only one frame's text is held before it is
        // written.
        line.clear();
        appendCsvFrameLine(line, k, frames[k - 1]);
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), out);
    }
    return kCliOk;
}

}  // namespace

MeasureOptions measureOptions(const QStringList& arguments, int first, bool weightAllowed) {
    MeasureOptions options;
    // Parsing stops at the first problem, so later arguments go unchecked.
    for (int i = first; i < arguments.size() && !options.problem; ++i) {
        bool ok = false;
        if (arguments[i] == "--json") {
            options.json = true;
        } else if (arguments[i] == "--lowpass") {
            // ++i consumes the value. A missing value or one parseLowpass rejects sets the
            // problem.
            if (i + 1 >= arguments.size() || !parseLowpass(arguments[++i], options.lowpassHz))
                options.problem = "--lowpass needs a frequency in Hz from 0";
        } else if (arguments[i] == "--weight" && weightAllowed) {
            // Without a value, ok stays false. The negated range test also rejects NaN, so 0, 600
            // and "abc" all fail.
            if (i + 1 < arguments.size()) options.weightKg = arguments[++i].toDouble(&ok);
            if (!ok || !(options.weightKg >= 1 && options.weightKg <= 500))
                options.problem = "--weight needs a body mass in kg (1 to 500)";
        } else {
            // --weight where it is not allowed also ends here as an unknown option.
            options.problem =
                weightAllowed
                    ? "unknown option (--json, --lowpass F and --weight KG are understood)"
                    : "unknown option (--json and --lowpass F are understood)";
        }
    }
    return options;
}

bool outputIsInput(const QString& input, const QString& output, std::FILE* err) {
    // When the paths name different files, nothing is printed.
    if (!isSameFile(input, output)) return false;
    std::fprintf(err, "tessaly-cli: %s is the recording %s itself; choose another output\n",
                 qPrintable(output), qPrintable(input));
    return true;
}

int reportUsage(std::FILE* err, const char* problem, const char* usageText) {
    std::fprintf(err, "tessaly-cli: %s\n%s", problem, usageText);
    return kCliUsage;
}

int runCli(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    // Every command needs at least one argument after its name; compare and history read that
    // argument themselves.
    if (arguments.size() < 2) return usage(err, "a command and a file are needed");
    const QString& command = arguments[0];
    const QString& path = arguments[1];
    if (command == "info") {
        if (arguments.size() != 2) return usage(err, "info takes one file");
        return info(path, out, err);
    }
    if (command == "export-csv") {
        QStringList outputs = arguments.mid(2);
        // removeAll returns how many copies were removed, so --kpa is accepted anywhere after the
        // file, even more than once.
        const bool kpa = outputs.removeAll("--kpa") > 0;
        if (outputs.size() > 1) return usage(err, "export-csv takes a file and an output");
        return exportCsv(path, outputs.isEmpty() ? defaultCsvPath(path) : outputs[0], kpa, out,
                         err);
    }
    if (command == "health") {
        const QStringList options = arguments.mid(2);
        // Only exactly one extra argument, "--json", is accepted.
        if (!options.isEmpty() && options != QStringList{"--json"})
            return usage(err, "health takes a file and --json");
        return healthCommand(path, !options.isEmpty(), out, err);
    }
    if (command == "dump") {
        bool cleaned = false;
        int frameNumber = 0;
        for (int i = 2; i < arguments.size(); ++i) {
            if (arguments[i] == "--cleaned") {
                cleaned = true;
            } else if (arguments[i] == "--frame" && i + 1 < arguments.size()) {
                bool ok = false;
                frameNumber = arguments[++i].toInt(&ok);
                // toInt fails on text that is not a number, and values below 1 are refused.
                if (!ok || frameNumber < 1) return usage(err, "--frame needs a number from 1");
            } else {
                return usage(err, "unknown dump option");
            }
        }
        return dump(path, cleaned, frameNumber, out, err);
    }
    if (command == "analyze") {
        const MeasureOptions options = measureOptions(arguments, 2, true);
        if (options.problem) return usage(err, options.problem);
        return analyzeRecordingFile(path, options.json, options.lowpassHz, options.weightKg, out,
                                    err);
    }
    if (command == "romberg") {
        // The second recording must not look like an option, so "romberg A.raw --json" is refused.
        if (arguments.size() < 3 || arguments[2].startsWith("--"))
            return usage(err, "romberg takes an eyes-open and an eyes-closed recording");
        // Options start after both files; --weight is not accepted here.
        const MeasureOptions options = measureOptions(arguments, 3, false);
        if (options.problem) return usage(err, options.problem);
        return rombergCommand(path, arguments[2], options.json, options.lowpassHz, out, err);
    }
    if (command == "verify") {
        if (arguments.size() != 2) return usage(err, "verify takes one file");
        return verifyCommand(path, out, err);
    }
    // compare and history get every argument after the command word and parse their own options.
    if (command == "compare") return compareCommand(arguments.mid(1), out, err);
    if (command == "history") return historyCommand(arguments.mid(1), out, err);
    if (command == "cop") {
        // arguments[2], when present, is taken as the output path whatever it contains.
        if (arguments.size() > 3) return usage(err, "cop takes a file and an output");
        return writeCopCsv(path, arguments.size() == 3 ? arguments[2] : defaultCopCsvPath(path),
                           out, err);
    }
    return usage(err, "unknown command");
}
