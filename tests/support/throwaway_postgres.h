// A PostgreSQL server of the test's own: initdb and pg_ctl of the postgresql package run in a
// temporary folder, on a free loopback port, with trust authentication for the role "tessaly".
// As root the server runs as the "postgres" user (PostgreSQL refuses to run as root). The
// server is stopped and its folder removed when the object goes.
#pragma once

#include <QString>
#include <QTemporaryDir>

class ThrowawayPostgres {
public:
    // Creates the cluster and starts the server; see started() and problem().
    ThrowawayPostgres();
    ~ThrowawayPostgres();
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    bool started() const { return running_; }
    // The postgresql package's programs are not installed: tests skip with problem().
    bool packageMissing() const { return binFolder_.isEmpty(); }
    // Why the server is not running: the missing package, or the failing step with its output.
    QString problem() const { return problem_; }

    int port() const { return port_; }
    // "postgresql://tessaly@127.0.0.1:<port>/<database>".
    QString url(const QString& database = QStringLiteral("postgres")) const;
    // Creates an empty database; false (and problem()) when psql fails.
    bool createDatabase(const QString& name);

    // Stops the server at once, as a lost server would go, and starts it again.
    bool stop();
    bool start();

private:
    bool run(const QString& program, const QStringList& arguments);

    QString binFolder_;
    QTemporaryDir folder_;
    int port_ = 0;
    bool running_ = false;
    QString problem_;
};
