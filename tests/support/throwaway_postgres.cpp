/*
 * Runs a private PostgreSQL server for tests. The constructor picks the newest installed server
 * programs, creates a cluster with initdb in a temporary folder and starts it. Every external
 * program goes through run(), which switches to the postgres user with runuser when the process is
 * root, and on failure stores the program's output plus the tail of the server log in problem_.
 * start() retries on fresh loopback ports, stop() shuts down in immediate mode, and the destructor
 * stops a running server before the temporary folder is removed with the object.
 */
#include "throwaway_postgres.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// The newest installed server's programs, e.g. /usr/lib/postgresql/15/bin.
QString postgresBinFolder() {
    // Lists version folders; a missing /usr/lib/postgresql gives an empty list, so the function
    // returns an empty string and packageMissing() becomes true.
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric collation sorts "9" before "15"; plain string order would put "9" last and pick the
    // wrong version as newest.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    // Walks from newest to oldest and skips a version folder that lacks either initdb or pg_ctl.
    for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
        const QString bin = "/usr/lib/postgresql/" + *v + "/bin";
        if (QFile::exists(bin + "/initdb") && QFile::exists(bin + "/pg_ctl")) return bin;
    }
    return QString();
}

// A TCP port on loopback that nobody listens on right now.
int freeTcpPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The zeroed address leaves the port at 0, so bind lets the kernel choose a free port, which
    // getsockname then reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    // Returns 0 on any failure. The socket is closed first, so the port is only free, not
    // reserved; start() copes with losing it.
    return port;
}

bool runningAsRoot() { return ::geteuid() == 0; }

}  // namespace

// Steps run in order: package check, temporary folder, handing the folder to postgres when root
// (initdb then runs as that user), initdb, start. Each early return leaves problem_ set and
// running_ false.
ThrowawayPostgres::ThrowawayPostgres() : binFolder_(postgresBinFolder()) {
    if (packageMissing()) {
        problem_ =
            "PostgreSQL is not installed (no initdb and pg_ctl under /usr/lib/postgresql;"
            " scripts/install-deps.sh installs the postgresql package)";
        return;
    }
    if (!folder_.isValid()) {
        problem_ = "no temporary folder: " + folder_.errorString();
        return;
    }
    if (runningAsRoot()) {
        const passwd* postgres = ::getpwnam("postgres");
        if (postgres == nullptr || ::chown(QFile::encodeName(folder_.path()).constData(),
                                           postgres->pw_uid, postgres->pw_gid) != 0) {
            problem_ =
                "running as root, but the temporary folder cannot be given to the user "
                "postgres";
            return;
        }
    }
    // initdb creates the trust-authenticated role tessaly in UTF8 with the C.UTF-8 locale; on
    // failure run() has already filled problem_.
    if (!run(binFolder_ + "/initdb", {"-D", folder_.filePath("data"), "-A", "trust", "-U",
                                      "tessaly", "-E", "UTF8", "--locale=C.UTF-8"}))
        return;
    start();
}

ThrowawayPostgres::~ThrowawayPostgres() {
    if (running_) stop();
}

QString ThrowawayPostgres::url(const QString& database) const {
    // No password appears because the cluster uses trust authentication.
    return QString("postgresql://tessaly@127.0.0.1:%1/%2").arg(port_).arg(database);
}

bool ThrowawayPostgres::start() {
    if (packageMissing()) return false;
    // Up to five tries. The first keeps a port_ already chosen, so a start after stop() reuses the
    // same port and earlier url() strings stay valid; later tries pick a new port.
    for (int attempt = 0; attempt < 5 && !running_; ++attempt) {
        // Another process may take a port between our look and the server's bind: try another.
        if (port_ == 0 || attempt > 0) port_ = freeTcpPort();
        // -k puts the Unix socket in the temporary folder, the server listens on loopback only,
        // and fsync is off.
        const QString options = QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                    .arg(port_)
                                    .arg(folder_.path());
        // -w -t 60 makes pg_ctl wait up to 60 s until the server accepts connections.
        running_ = run(binFolder_ + "/pg_ctl",
                       {"-D", folder_.filePath("data"), "-o", options, "-l",
                        folder_.filePath("server.log"), "-w", "-t", "60", "start"});
    }
    return running_;
}

bool ThrowawayPostgres::stop() {
    if (!running_) return true;
    // running_ stays true when pg_ctl fails, so the destructor tries again.
    running_ = !run(binFolder_ + "/pg_ctl",
                    {"-D", folder_.filePath("data"), "-m", "immediate", "-w", "stop"});
    return !running_;
}

bool ThrowawayPostgres::createDatabase(const QString& name) {
    QProcess psql;
    // ON_ERROR_STOP=1 turns an SQL error into a non-zero psql exit code, which the check below
    // treats as failure.
    psql.start("psql",
               {"-h", "127.0.0.1", "-p", QString::number(port_), "-U", "tessaly", "-d", "postgres",
                "-v", "ON_ERROR_STOP=1", "-c", QString("CREATE DATABASE \"%1\"").arg(name)});
    if (!psql.waitForFinished(60000) || psql.exitStatus() != QProcess::NormalExit ||
        psql.exitCode() != 0) {
        problem_ = "psql could not create the database " + name + ": " +
                   QString::fromLocal8Bit(psql.readAllStandardError());
        return false;
    }
    return true;
}

bool ThrowawayPostgres::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Merged channels let readAll() below return stdout and stderr together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (runningAsRoot())
        process.start("runuser", QStringList{"-u", "postgres", "--", program} + arguments);
    else
        process.start(program, arguments);
    // A timeout of 120 s, a crash or a non-zero exit all count as failure.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        problem_ = QString("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()));
        QFile log(folder_.filePath("server.log"));
        if (log.open(QIODevice::ReadOnly))
            problem_ += "\nserver log:\n" + log.readAll().right(2000);
        return false;
    }
    return true;
}
