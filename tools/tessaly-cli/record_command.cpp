/*
 * Implements record: parses the options, listens with an AcquisitionSession, opens a recording
 * before any frame arrives, waits for the first frame and then for completion, failure or a time
 * limit, stops, writes the measurement rows and prints each plate's file summary as one JSON
 * object. Waiting runs the Qt event loop through waitUntil, which polls conditions that the
 * session's signals and counters change. A failure is reported on err after the JSON, so the
 * written files are listed either way.
 */
#include "record_command.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <functional>

#include "AcquisitionSession.h"
#include "AppConstants.h"
#include "PrivateFiles.h"
#include "RecordingName.h"
#include "RecordingRegistration.h"
#include "cli_commands.h"

namespace {

const char* const kRecordUsage =
    "usage: tessaly-cli record --seconds S [--mode open|closed] [--subject CODE] [--port N]\n"
    "                          [--address A] [--out FILE.raw]\n"
    "records S seconds of every plate on the network, one file per plate, and prints the files\n"
    "as one JSON object. --subject CODE (letters, digits, - and _, at most 19 bytes) goes into\n"
    "the header's tag and the file name, and each file gets its measurement row in the\n"
    "subjects database; --address listens on one local IPv4 address only.\n";

// How long to wait for the first frame before giving up and removing the opened files.
constexpr int kPlateWaitMs = 5000;
// A plate that stops sending must not hold the recording open for ever.
constexpr int kStopGraceMs = 2000;

struct RecordOptions {
    // Stays 0 unless --seconds is given, and parse requires that option.
    double seconds = 0;
    int mode = recording::kEyesOpen;
    QString subject;
    ListenSettings listen;
    QString out;
    const char* problem = nullptr;
};

// Every option takes a value, so arguments are read in pairs and the first problem ends parsing.
// Example: --seconds 30 --mode closed gives 30 s with eyes closed; a lone --seconds reports a
// missing value.
RecordOptions parse(const QStringList& arguments) {
    RecordOptions options;
    bool haveSeconds = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            options.problem = "an option lacks its value";
            return options;
        }
        const QString value = arguments[++i];
        bool ok = true;
        if (name == "--seconds") {
            options.seconds = value.toDouble(&ok);
            // !(seconds > 0) also catches NaN; the upper bound is one day, 86400 s.
            if (!ok || !(options.seconds > 0) || options.seconds > 86400)
                options.problem = "--seconds needs a number of seconds above 0";
            haveSeconds = true;
        } else if (name == "--mode") {
            if (value != "open" && value != "closed") options.problem = "--mode is open or closed";
            options.mode = value == "closed" ? recording::kEyesClosed : recording::kEyesOpen;
        } else if (name == "--subject") {
            if (!isUsableRecordingTag(value))
                options.problem =
                    "--subject needs a code of letters, digits, - and _ of at most "
                    "19 bytes";
            options.subject = value;
        } else if (name == "--port") {
            options.listen.port = value.toInt(&ok);
            // A toInt failure or a value outside 1..65535 is refused.
            if (!ok || options.listen.port < 1 || options.listen.port > 65535)
                options.problem = "--port needs a port from 1 to 65535";
        } else if (name == "--address") {
            // Four dotted numbers: QHostAddress also takes the short forms such as "1.2.3".
            if (value.count('.') != 3 ||
                QHostAddress(value).protocol() != QAbstractSocket::IPv4Protocol)
                options.problem = "--address needs a dotted IPv4 address";
            options.listen.address = value;
        } else if (name == "--out") {
            if (value.isEmpty()) options.problem = "--out needs a file";
            options.out = value;
        } else {
            options.problem = "unknown record option";
        }
        if (options.problem) return options;
    }
    if (!haveSeconds) options.problem = "record needs --seconds";
    return options;
}

// Named as the program names its recordings, in its data folder.
QString defaultPath(const QString& subject) {
    // The folder is created before the file name is joined to it, so the recording can be opened
    // there.
    createPrivateFolder(app::dataDirectory());
    return app::dataDirectory() + recordingFileName(QDateTime::currentDateTime(), subject);
}

// Runs the event loop until done() or the time runs out; true when done().
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll, timeout;
    // Conditions are polled every 20 ms, because they change through session activity inside the
    // loop.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(20);
    timeout.setSingleShot(true);
    timeout.start(timeoutMs);
    // Skips the loop when the condition already holds, and the final check decides, so a timeout
    // that coincides with completion still counts as done.
    if (!done()) loop.exec();
    return done();
}

}  // namespace

int runRecordCommand(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    const RecordOptions options = parse(arguments);
    if (options.problem) return reportUsage(err, options.problem, kRecordUsage);

    AcquisitionSession session(options.listen);
    // An empty string means the session is listening.
    const QString listenProblem = session.start();
    if (!listenProblem.isEmpty()) {
        std::fprintf(err, "tessaly-cli: cannot listen on %s:%d\n",
                     qPrintable(options.listen.address.isEmpty() ? "*" : options.listen.address),
                     options.listen.port);
        return kCliFileProblem;
    }
    // Recording from the start, so that every plate's first frame is in its file.
    RecordingRequest request;
    // Without --out the file goes into the data folder, named the program's way for the subject.
    request.path = options.out.isEmpty() ? defaultPath(options.subject) : options.out;
    request.tag = options.subject;
    request.measureMode = options.mode;
    request.seconds = options.seconds;
    const RecordingError opened = session.startRecording(request);
    if (!opened.ok()) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(opened.message));
        return kCliFileProblem;
    }
    // With no frame within kPlateWaitMs, the opened file and its side file are removed so that no
    // empty recording is left behind.
    if (!waitUntil([&] { return session.hasRecordedFrames(); }, kPlateWaitMs)) {
        session.stopRecording();
        QFile::remove(request.path);
        QFile::remove(recordingSidePath(request.path));
        std::fprintf(err, "tessaly-cli: no plate sent a frame within %d s\n", kPlateWaitMs / 1000);
        return kCliFileProblem;
    }
    bool complete = false;
    QString failure;
    // Connected only after the first frame; the poll of the following wait reads these flags.
    QObject::connect(&session, &AcquisitionSession::recordingComplete, [&] { complete = true; });
    QObject::connect(&session, &AcquisitionSession::recordingFailed,
                     [&](const QString& message) { failure = message; });
    waitUntil(
        [&] {
            // Ends on completion, on a failure, or when the recorded time runs past the requested
            // seconds plus kStopGraceMs; the loop's own timeout adds one more second, so 30 s
            // gives 33000 ms.
            return complete || !failure.isEmpty() ||
                   session.recordedSeconds() * 1000 > options.seconds * 1000 + kStopGraceMs;
        },
        int(options.seconds * 1000) + kStopGraceMs + 1000);

    FinishedRecording finished{{}, options.subject, options.mode};
    const RecordingError stopped = session.stopRecording(&finished.files);
    // A failure signalled during recording takes precedence over an error from stopping.
    if (failure.isEmpty() && !stopped.ok()) failure = stopped.message;
    // The files stay whatever happens to their rows: they can be assigned later.
    const QString unregistered = registerRecording(finished, programMeasurementStore());
    // Only the first failure is kept: a row problem is reported only when recording and stopping
    // went through.
    if (failure.isEmpty() && !unregistered.isEmpty())
        failure = "the recording is kept, but its measurement row could not be written (" +
                  unregistered + "); it is listed as 未关联 until assigned";
    QJsonArray list;
    // One entry per plate file, with the hash computed from the file as written.
    for (const PlateRecordingSummary& file : finished.files) {
        list.append(QJsonObject{{"file", file.file},
                                {"serial", file.serial},
                                {"frames", file.frames},
                                {"missed", file.missed},
                                {"refused", file.refused},
                                {"rate", file.rate},
                                {"sha256", sha256OfFile(file.file)}});
    }
    std::fprintf(
        out, "%s\n",
        QJsonDocument(QJsonObject{{"files", list}}).toJson(QJsonDocument::Compact).constData());
    // The JSON is already printed, so the files are listed even when the status is a failure.
    if (!failure.isEmpty()) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(failure));
        return kCliFileProblem;
    }
    return kCliOk;
}
