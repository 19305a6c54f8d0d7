// tessaly-cli db migrate from a workstation's SQLite file to a server (and to another file):
// everything copied and counted, the recordings' SHA-256 checked (a missing and a changed one
// reported), a re-run changes nothing, a row the target holds otherwise is kept and reported;
// and the URLs that are refused.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "MeasurementTable.h"
#include "SubjectDatabase.h"
#include "cli_run.h"
#include "engine_databases.h"

namespace {

// Every field but the code, name and weight is the same for each subject, so the migrate report's
// "differs" line can only come from a weight change.
StoredSubject subject(const QString& code, const QString& name, const QString& weight) {
    return {code, name, "woman", "1990-07-15", "165", weight, "左侧", "无"};
}

// A row of a recording file whose bytes are contents.
MeasurementRow rowOf(const QString& key, const QString& code, const QByteArray& contents) {
    MeasurementRow row;
    row.file = key;
    row.subjectCode = code;
    row.started = "2026-12-10T14:32:02+08:00";
    row.durationSeconds = 30;
    row.frameRate = 100;
    row.frames = 3000;
    row.plateSerial = "1A2B3C3E";
    // The row keeps the hex SHA-256 of contents, so the migrate check passes only if the file
    // under the recordings folder holds exactly these bytes; other bytes count as changed, and no
    // file counts as missing.
    row.sha256 = QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex();
    row.workstation = "诊室一";
    return row;
}

// The parent folder is made first because keys such as "sub/b.raw" name a subfolder; the result is
// true only when every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Subjects and rows of a database as comparable text.
QStringList contentsOf(const DatabaseLocation& location) {
    SubjectDatabase db("contents", location);
    // A database that cannot be opened read-only becomes the single line "unreadable" instead of
    // its contents.
    if (!db.openReadOnly().isEmpty()) return {"unreadable"};
    QStringList lines;
    for (const StoredSubject& s : db.listAll())
        lines << QStringList{s.uniqueCode, s.name,   s.gender,       s.birthDate,
                             s.height,     s.weight, s.dominantSide, s.affectedSide}
                     .join('|');
    for (const MeasurementRow& r : MeasurementTable(db.connectionName()).all())
        lines << QStringList{r.file,
                             r.subjectCode,
                             r.started,
                             r.sha256,
                             r.plateSerial,
                             r.workstation,
                             QString::number(r.frames)}
                     .join('|');
    // Sorting makes the comparison independent of the order in which listAll and all return
    // subjects and rows.
    lines.sort();
    return lines;
}

}  // namespace

class DatabaseMigrateTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    EngineDatabases engines_;
    QString source_;
    QString recordings_;

    // The source is always the workstation's SQLite file, passed as a "sqlite:" URL. The
    // recordings folder is where the command looks for each row's file key to check its SHA-256.
    CliRun migrate(const DatabaseLocation& target) {
        return cli({"db", "migrate", "--from", "sqlite:" + source_, "--to", target.url(),
                    "--recordings", recordings_});
    }

private slots:
    // The workstation's file: three subjects, four recordings of which one went missing and
    // one was changed since it was recorded.
    void initTestCase() {
        source_ = dir_.filePath("VuziRO.db");
        recordings_ = dir_.filePath("recordings");
        SubjectDatabase db("fixture", source_);
        QCOMPARE(db.open(), QString());
        for (const StoredSubject& s :
             {subject("P1", "张三", "55"), subject("P2", "O'Brien \\ 😀", "60"),
              subject("P'3", "x'); DROP TABLE \"user\";--", "70")})
            QCOMPARE(db.insert(s), QString());
        // Only a, b and the edited form of d are written to disk. So a.raw and sub/b.raw verify,
        // gone.raw (bytes c) is missing, and changed.raw no longer matches d's hash: 2 verified, 1
        // missing, 1 changed.
        const QByteArray a("recording a"), b("recording b"), c("recording c"), d("recording d");
        QCOMPARE(MeasurementTable(db.connectionName())
                     .store({rowOf("a.raw", "P1", a), rowOf("sub/b.raw", "P1", b),
                             rowOf("gone.raw", "P2", c), rowOf("changed.raw", "P'3", d)}),
                 QString());
        QVERIFY(writeFile(recordings_ + "/a.raw", a));
        QVERIFY(writeFile(recordings_ + "/sub/b.raw", b));
        QVERIFY(writeFile(recordings_ + "/changed.raw", "recording d, edited"));
    }

    // The copy test runs once for each row addEngineRows adds, each with its own fresh target.
    void copiesChecksAndRerunsSafely_data() { addEngineRows(); }
    void copiesChecksAndRerunsSafely() {
        FRESH_DATABASE(engines_, target);
        const CliRun first = migrate(target);
        QCOMPARE(first.status, 1);  // the missing and the changed recording
        const QString report = QString::fromUtf8(first.out);
        for (const char* line : {"subjects: 3 in the source, 3 copied, 3 in the target",
                                 "measurements: 4 in the source, 4 copied, 4 in the target",
                                 "recordings: 2 verified, 1 missing or unreadable, 1 changed",
                                 "missing recording: gone.raw (subject P2)",
                                 "changed recording: changed.raw (subject P'3)"})
            QVERIFY2(report.contains(line), qPrintable(report));
        // On the first run the target is empty, so no subject can differ.
        QVERIFY2(!report.contains("differs"), qPrintable(report));
        const QStringList copied = contentsOf(target);
        QCOMPARE(copied, contentsOf(source_));

        // Again: nothing copied, nothing changed.
        const CliRun again = migrate(target);
        // The re-run still exits 1 because the missing and the changed recordings are checked and
        // reported again, even though nothing is copied.
        QCOMPARE(again.status, 1);
        QVERIFY2(again.out.contains("subjects: 3 in the source, 0 copied, 3 in the target"),
                 again.out.constData());
        QVERIFY2(again.out.contains("measurements: 4 in the source, 0 copied, 4 in the target"),
                 again.out.constData());
        QCOMPARE(contentsOf(target), copied);

        // A subject changed on the server since is kept, and the difference reported.
        {
            SubjectDatabase server("server-edit", target);
            QCOMPARE(server.open(), QString());
            StoredSubject heavier = *server.find("P1");
            heavier.weight = "58";
            QCOMPARE(server.update(heavier), QString());
        }
        const CliRun differing = migrate(target);
        // The source has P1 at 55 and the server now has 58. The report shows the target's value
        // first and the source's after, "58 → 55", and the migrate leaves 58 in place.
        QVERIFY2(differing.out.contains("differs: subject P1: 体重：58 → 55"),
                 differing.out.constData());
        SubjectDatabase check("check", target);
        QCOMPARE(check.open(), QString());
        QCOMPARE(check.find("P1")->weight, QString("58"));
    }

    // With every recording where its row says and unchanged, a copy reports nothing: exit 0.
    void cleanCopyExitsZero() {
        // A separate source file keeps the fixture's missing and changed recordings out of this
        // run's report.
        const QString source = dir_.filePath("clean.db");
        const QByteArray bytes("whole recording");
        {
            SubjectDatabase db("clean", source);
            QCOMPARE(db.open(), QString());
            QCOMPARE(db.insert(subject("C1", "李四", "50")), QString());
            QCOMPARE(MeasurementTable("clean").store({rowOf("whole.raw", "C1", bytes)}), QString());
        }
        // The file gets exactly the bytes hashed into the row, so the one recording verifies and
        // the run has nothing to report.
        QVERIFY(writeFile(recordings_ + "/whole.raw", bytes));
        const CliRun run =
            cli({"db", "migrate", "--from", "sqlite:" + source, "--to",
                 "sqlite:" + dir_.filePath("clean-copy.db"), "--recordings", recordings_});
        // Exit 0 needs no missing or changed recording. The earlier test shows 1 when there is
        // one, and refused command lines give 2.
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains("recordings: 1 verified, 0 missing or unreadable, 0 changed"),
                 run.out.constData());
    }

    void refusedCommandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The "any.db" file is never created. Each case expects the command line itself to be
        // refused, with status 2 and the given text on stderr.
        const QString file = "sqlite:" + dir_.filePath("any.db");
        QTest::newRow("password in the URL")
            << QStringList{"db", "migrate", "--from", file, "--to", "postgresql://u:pw@h/db"}
            << "password";
        QTest::newRow("no target")
            << QStringList{"db", "migrate", "--from", file} << "needs --from and --to";
        QTest::newRow("same database")
            << QStringList{"db", "migrate", "--from", file, "--to", file} << "same database";
        QTest::newRow("unknown subcommand") << QStringList{"db", "copy"} << "db knows migrate";
        QTest::newRow("malformed --database")
            << QStringList{"history", "P1", "--database", "ftp://x"} << "not a database URL";
    }
    void refusedCommandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun run = cli(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        // The message about the password must not echo the URL's credentials, so "pw@" may not
        // appear in stderr for any row.
        QVERIFY(!run.err.contains("pw@"));
    }

    // --database points any command at another database.
    void databaseOptionIsUsedByCommands() {
        // The fixture file holds P1 with two rows, a.raw and sub/b.raw, so history run against it
        // reports 2 measurements for P1 张三.
        const CliRun run = cli({"history", "P1", "--database", "sqlite:" + source_});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith("P1 张三: 2 measurement(s)"), run.out.constData());
    }
};

QTEST_GUILESS_MAIN(DatabaseMigrateTest)
#include "database_migrate_test.moc"
