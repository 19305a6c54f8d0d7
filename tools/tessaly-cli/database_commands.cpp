/*
 * Provides the --database option and the "db migrate" command. locationOf turns a URL into a
 * DatabaseLocation and asks on the terminal, without echo, for a password when a server reports
 * that it needs one. takeDatabaseOption installs the given location as the active database and
 * removes the option and its value from the arguments. Without the option, it prompts for the
 * password of the configured server instead. migrate opens the source read-only and the target
 * writable, copies with copyDatabase, prints counts, differences and a check of the recording
 * files, and returns 0 only when every check passes.
 */
#include "database_commands.h"

#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QTextStream>
#include <optional>

#include "ActiveDatabase.h"
#include "AppConstants.h"
#include "DatabaseTransfer.h"
#include "SubjectDatabase.h"
#include "cli_commands.h"

namespace {

const char* const kDbUsage =
    "usage: tessaly-cli db migrate --from URL --to URL [--recordings FOLDER]\n"
    "URL: sqlite:PATH or postgresql://user@host:port/dbname[?sslmode=MODE] (no password: it\n"
    "comes from ~/.pgpass or is asked for). Copies the subjects and measurement rows that the\n"
    "target lacks, checks the counts and the SHA-256 of every recording the rows name (under\n"
    "FOLDER, default the data folder's recordings); rows the target holds are left as they are\n"
    "and differences reported, so it can be run again.\n";

// A line typed on the terminal without echo; nothing without a terminal.
std::optional<QString> askOnTerminal(const QString& prompt) {
    QFile tty("/dev/tty");
    // Without a terminal on stdin, or when /dev/tty cannot be opened, no password is returned and
    // the location keeps none.
    if (!::isatty(STDIN_FILENO) || !tty.open(QIODevice::ReadWrite)) return std::nullopt;
    tty.write(prompt.toLocal8Bit());
    tty.flush();
    termios saved{};
    // When the terminal settings cannot be read, echo stays on, but the line is still read.
    const bool quiet = ::tcgetattr(tty.handle(), &saved) == 0;
    if (quiet) {
        termios silent = saved;
        // Only ECHO is cleared; canonical mode stays on, so readLine returns when Enter is
        // pressed.
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(tty.handle(), TCSANOW, &silent);
    }
    // readLine keeps the newline, and chopped(1) removes it.
    const QString line = QString::fromLocal8Bit(tty.readLine()).chopped(1);
    // Restores the saved settings so the terminal echoes again after the prompt.
    if (quiet) ::tcsetattr(tty.handle(), TCSANOW, &saved);
    // Ends the prompt line, since the Enter that was typed was not echoed.
    tty.write("\n");
    return line;
}

// The location of url, with a typed password where the server wants one; nothing after a
// message when url is not understood.
std::optional<DatabaseLocation> locationOf(const QString& url, std::FILE* err) {
    QString problem;
    std::optional<DatabaseLocation> location = parseDatabaseUrl(url, &problem);
    if (!location) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(problem));
        return std::nullopt;
    }
    // The prompt appears only for a server that asks for a password. If nothing could be typed,
    // the location is returned without one.
    if (location->isServer() && checkConnection(*location).needsPassword)
        if (const std::optional<QString> typed =
                askOnTerminal(QString("password for %1: ").arg(location->displayName())))
            location->password = *typed;
    return location;
}

void printList(std::FILE* out, const char* heading, const QStringList& lines) {
    for (const QString& line : lines) std::fprintf(out, "%s: %s\n", heading, qPrintable(line));
}

int migrate(const DatabaseLocation& from, const DatabaseLocation& to,
            const QString& recordingsFolder, std::FILE* out, std::FILE* err) {
    // The distinct connection names let both databases be open at the same time.
    SubjectDatabase source("migrate-from", from);
    SubjectDatabase target("migrate-to", to);
    // The source is opened read-only, so the migration cannot change it.
    QString problem = source.openReadOnly();
    if (!problem.isEmpty()) {
        std::fprintf(err, "tessaly-cli: %s: %s\n", qPrintable(from.displayName()),
                     qPrintable(problem));
        return kCliFileProblem;
    }
    problem = target.open();
    if (!problem.isEmpty()) {
        std::fprintf(err, "tessaly-cli: %s: %s\n", qPrintable(to.displayName()),
                     qPrintable(problem));
        return kCliFileProblem;
    }
    const TransferReport report = copyDatabase(source, target);
    std::fprintf(out, "from %s to %s\n", qPrintable(from.displayName()),
                 qPrintable(to.displayName()));
    std::fprintf(out, "subjects: %d in the source, %d copied, %d in the target\n",
                 report.sourceSubjects, report.copiedSubjects, report.subjectsInTarget);
    std::fprintf(out, "measurements: %d in the source, %d copied, %d in the target\n",
                 report.sourceRows, report.copiedRows, report.rowsInTarget);
    printList(out, "differs", report.differences);
    // The recordings named by all source rows are checked even when the copy reported a problem.
    const RecordingCheck recordings =
        checkRecordings(MeasurementTable(source.connectionName()).all(), recordingsFolder);
    std::fprintf(out, "recordings: %d verified, %d missing or unreadable, %d changed\n",
                 recordings.verified, int(recordings.unreadable.size()),
                 int(recordings.changed.size()));
    printList(out, "missing recording", recordings.unreadable);
    printList(out, "changed recording", recordings.changed);
    // A copy error is reported in preference to a count mismatch.
    if (!report.problem.isEmpty())
        std::fprintf(err, "tessaly-cli: the copy failed: %s\n", qPrintable(report.problem));
    else if (!report.countsMatch())
        std::fprintf(err, "tessaly-cli: the target lacks rows of the source after the copy\n");
    // Any difference between rows, or any missing or changed recording, gives exit status 1 even
    // when the copy itself succeeded.
    const bool clean = report.problem.isEmpty() && report.countsMatch() &&
                       report.differences.isEmpty() && recordings.unreadable.isEmpty() &&
                       recordings.changed.isEmpty();
    return clean ? kCliOk : kCliFileProblem;
}

}  // namespace

bool takeDatabaseOption(QStringList& arguments, std::FILE* err) {
    // Only the first --database is taken; any later one is left in the arguments.
    const int at = arguments.indexOf("--database");
    if (at < 0) {
        // The setting's server may want a password too.
        const DatabaseLocation& configured = activeDatabase();
        // A configured server with no unusable message is parsed again through locationOf, so a
        // typed password ends up in the active location.
        if (configured.isServer() && configured.unusable.isEmpty()) {
            if (std::optional<DatabaseLocation> located = locationOf(configured.url(), err))
                setActiveDatabase(*located);
        }
        return true;
    }
    // --database as the last argument has no URL and ends the run.
    if (at + 1 >= arguments.size()) {
        std::fprintf(err, "tessaly-cli: --database needs a URL\n");
        return false;
    }
    const std::optional<DatabaseLocation> location = locationOf(arguments[at + 1], err);
    if (!location) return false;
    setActiveDatabase(*location);
    // Removes the option and its URL, leaving the command and its file at positions 0 and 1.
    arguments.erase(arguments.begin() + at, arguments.begin() + at + 2);
    return true;
}

int databaseCommand(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    // value(0) is empty when no arguments follow "db", which also lands on this usage message.
    if (arguments.value(0) != "migrate") return reportUsage(err, "db knows migrate", kDbUsage);
    QString from, to, recordings = app::dataDirectory();
    // Options are read in pairs, so a value is never taken for an option name.
    for (int i = 1; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return reportUsage(err, "every option of db migrate takes a value", kDbUsage);
        const QString& value = arguments[i + 1];
        if (arguments[i] == "--from")
            from = value;
        else if (arguments[i] == "--to")
            to = value;
        else if (arguments[i] == "--recordings")
            recordings = value;
        else
            return reportUsage(err, "unknown db migrate option", kDbUsage);
    }
    if (from.isEmpty() || to.isEmpty())
        return reportUsage(err, "db migrate needs --from and --to", kDbUsage);
    const std::optional<DatabaseLocation> source = locationOf(from, err);
    // The target is parsed, and may prompt, only after the source parsed, so one bad URL gives a
    // single message.
    const std::optional<DatabaseLocation> target = source ? locationOf(to, err) : std::nullopt;
    // A URL that cannot be parsed returns the usage status without printing the usage text.
    if (!source || !target) return kCliUsage;
    // The two locations are compared by their url() text.
    if (source->url() == target->url())
        return reportUsage(err, "--from and --to name the same database", kDbUsage);
    return migrate(*source, *target, recordings, out, err);
}
