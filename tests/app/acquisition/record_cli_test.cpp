// tessaly-cli record end to end: plate-sim streams to a free port, tessaly-cli records.
#include <signal.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>
#include <memory>
#include <vector>

#include "AppConstants.h"
#include "RecordingReader.h"
#include "RecordingRegistration.h"
#include "file_digest.h"
#include "loopback.h"

namespace {

// Outcome of one tessaly-cli record run. exitCode stays -1 unless the process exited normally.
// files is the "files" array of the JSON object printed on stdout, and it is empty when stdout is
// not one JSON object. err holds stderr.
struct Run {
    int exitCode = -1;
    QJsonArray files;
    QString err;
};

// Starts plate-sim on the given port with --json plus the extra arguments, and waits only until it
// has started. Its summary is read later with simSummary. The returned pointer owns the process,
// and a QProcess destroyed while running kills it.
std::unique_ptr<QProcess> startSim(int port, const QStringList& extra) {
    auto sim = std::make_unique<QProcess>();
    sim->start(PLATE_SIM_PATH, QStringList{"--port", QString::number(port), "--json"} + extra);
    sim->waitForStarted();
    return sim;
}

// plate-sim's summary lines by serial, once it has finished.
QMap<QString, QJsonObject> simSummary(QProcess& sim) {
    // Reading stdout only after the wait, of up to 60 s, means every summary line is there. Lines
    // that are not JSON objects with "serial" are skipped. A repeated serial keeps the last line.
    sim.waitForFinished(60000);
    QMap<QString, QJsonObject> bySerial;
    for (const QByteArray& line : sim.readAllStandardOutput().split('\n')) {
        const QJsonObject plate = QJsonDocument::fromJson(line).object();
        if (plate.contains("serial")) bySerial.insert(plate.value("serial").toString(), plate);
    }
    return bySerial;
}

// Same start-only pattern as startSim, with "record" put before the arguments. Pair it with
// finish.
std::unique_ptr<QProcess> startRecord(const QStringList& arguments) {
    auto cli = std::make_unique<QProcess>();
    cli->start(TESSALY_CLI_PATH, QStringList{"record"} + arguments);
    cli->waitForStarted();
    return cli;
}

// Waits up to 90 s, then parses the whole of stdout as a single JSON document. Any other text on
// stdout would leave files empty.
Run finish(QProcess& cli) {
    cli.waitForFinished(90000);
    Run run;
    // A crash or kill gives -1, which no test expects, so an abnormal end always fails the
    // comparison.
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.files =
        QJsonDocument::fromJson(cli.readAllStandardOutput()).object().value("files").toArray();
    run.err = QString::fromLocal8Bit(cli.readAllStandardError());
    return run;
}

// Blocking form of startRecord plus finish. The temporary process is destroyed once finish has
// read it.
Run record(const QStringList& arguments) { return finish(*startRecord(arguments)); }

// Whether some process listens on the UDP port: a bind that does not share the address fails.
bool portTaken(int port) {
    // The probe's successful bind is released when it goes out of scope, so polling never holds
    // the port itself.
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress);
}

// Two processes that keep both cores busy while alive.
struct BusyCores {
    std::vector<std::unique_ptr<QProcess>> children;
    // Each child is an endless shell loop. They start before the recorder so that the whole
    // recording runs under load.
    BusyCores() {
        for (int i = 0; i < 2; ++i) {
            children.push_back(std::make_unique<QProcess>());
            children.back()->start("sh", {"-c", "while :; do :; done"});
            children.back()->waitForStarted();
        }
    }
    // Kills and reaps both loops so no spinning shell outlives the test.
    ~BusyCores() {
        for (auto& child : children) {
            child->kill();
            child->waitForFinished(3000);
        }
    }
};

}  // namespace

// QtTest runs the private slots in declaration order, each against freshly started plate-sim and
// tessaly-cli processes on a new free UDP port.
class RecordCliTest : public QObject {
    Q_OBJECT

private slots:
    // Four plates for 20 s with both cores busy: every frame each plate sent is in its own
    // file, none missed, at the plates' rate.
    void fourPlatesUnderLoadKeepEveryFrame() {
        QTemporaryDir dir;
        const int port = testing_support::freeUdpPort();
        // Created first so that load is present from the recorder's first frame to its last.
        BusyCores busy;
        // The recorder's 21 s outlast the simulator's 20 s, so it is still listening when the last
        // frame arrives.
        auto cli = startRecord({"--seconds", "21", "--port", QString::number(port), "--out",
                                dir.filePath("four.raw")});
        QTRY_VERIFY_WITH_TIMEOUT(portTaken(port), 10000);  // listening before the first frame
        auto sim = startSim(port, {"--plates", "4", "--rate", "100", "--duration", "20"});
        // Blocks until plate-sim exits, up to 60 s, while the recorder keeps running on its own.
        const QMap<QString, QJsonObject> sent = simSummary(*sim);
        const Run run = finish(*cli);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(sent.size(), 4);
        // One output entry per plate, matched to plate-sim's summaries by serial.
        QCOMPARE(run.files.size(), 4);
        for (const QJsonValue& value : run.files) {
            const QJsonObject file = value.toObject();
            const QString serial = file.value("serial").toString();
            QVERIFY2(sent.contains(serial), qPrintable(serial));
            // With several plates the serial is inserted before the extension: four.raw becomes
            // four_<serial>.raw.
            QCOMPARE(file.value("file").toString(), dir.filePath("four_" + serial + ".raw"));
            // The recorder must count exactly the frames plate-sim says it sent for that plate.
            QCOMPARE(file.value("frames").toInt(), sent[serial].value("frames").toInt());
            QCOMPARE(file.value("missed").toInt(), 0);
            QCOMPARE(file.value("rate").toInt(), 100);
            // The file is read back, so the count in the summary and the header rate are checked
            // against what was actually written.
            const RecordingContents contents = readRecording(file.value("file").toString());
            QCOMPARE(int(contents.frames.size()), file.value("frames").toInt());
            QCOMPARE(int(contents.header.frameRate), 100);
        }
    }

    // Frames lost on the wire are counted as missed and do not lower the rate.
    void lostFramesAreCountedAsMissed() {
        QTemporaryDir dir;
        const int port = testing_support::freeUdpPort();
        // 6 s of recording against 5 s of sending keeps the recorder open past the simulator's
        // last frame.
        auto cli = startRecord({"--seconds", "6", "--port", QString::number(port), "--out",
                                dir.filePath("lossy.raw")});
        QTRY_VERIFY_WITH_TIMEOUT(portTaken(port), 10000);
        // --loss 0.01 makes the simulator drop a share of the frames it sends.
        auto sim = startSim(port, {"--rate", "100", "--duration", "5", "--loss", "0.01"});
        // A single plate, so the first summary is the only one.
        const QJsonObject sent = simSummary(*sim).first();
        const Run run = finish(*cli);
        QCOMPARE(run.exitCode, 0);
        const QJsonObject file = run.files.first().toObject();
        // For example, 500 frames sent with 495 complete gives lost = 5, so missed must be 4 or 5.
        const int lost = sent.value("frames").toInt() - sent.value("complete").toInt();
        // Without at least one loss the checks below would prove nothing about counting gaps.
        QVERIFY(lost > 0);
        QCOMPARE(file.value("frames").toInt(), sent.value("complete").toInt());
        // A frame cut at the very end leaves no gap behind it.
        QVERIFY2(
            file.value("missed").toInt() <= lost && file.value("missed").toInt() >= lost - 1,
            qPrintable(QString("missed %1, lost %2").arg(file.value("missed").toInt()).arg(lost)));
        // Gaps must not drag the reported rate below the plate's 100 Hz.
        QCOMPARE(file.value("rate").toInt(), 100);
    }

    // Exactly the asked time from a 100 Hz plate; the printed hash is the file's; the subject
    // code goes into the tag and the name, and the file's measurement row agrees with both;
    // info shows the side file and the row; verify tells a changed byte.
    void fiveSecondsWithSubject() {
        QTemporaryDir dir;
        const int port = testing_support::freeUdpPort();
        // The 8 s stream covers the whole 5 s recording, which record() runs to the end before
        // returning.
        auto sim = startSim(port, {"--rate", "100", "--duration", "8"});
        const Run run =
            record({"--seconds", "5", "--mode", "closed", "--subject", "S-0042", "--port",
                    QString::number(port), "--out", dir.filePath("five.raw")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.files.size(), 1);
        const QJsonObject file = run.files.first().toObject();
        const QString path = file.value("file").toString();
        QCOMPARE(path, dir.filePath("five.raw"));
        // 5 s at 100 Hz is 500 frames, with one frame of slack either way.
        QVERIFY2(qAbs(file.value("frames").toInt() - 500) <= 1,
                 qPrintable(QString::number(file.value("frames").toInt())));
        // The digest printed on stdout must equal a fresh digest of the file on disk.
        QCOMPARE(file.value("sha256").toString(), sha256sum(path));
        const RecordingContents contents = readRecording(path);
        QCOMPARE(contents.header.tag, QString("S-0042"));
        // --mode closed is stored as measure mode 1, which the measurement row below repeats.
        QCOMPARE(contents.header.measureMode, 1);

        // The info subcommand prints a "plate" object describing the file's source plate.
        QProcess info;
        info.start(TESSALY_CLI_PATH, {"info", path});
        info.waitForFinished(10000);
        const QJsonObject plate = QJsonDocument::fromJson(info.readAllStandardOutput())
                                      .object()
                                      .value("plate")
                                      .toObject();
        // A single simulated plate started without --plates is expected to carry this serial.
        QCOMPARE(plate.value("serial").toString(), QString("1A2B3C3E"));
        QCOMPARE(plate.value("frames").toInt(), file.value("frames").toInt());
        QCOMPARE(plate.value("rate").toInt(), 100);
        // The plate's address comes from the loopback sender, with whatever port it used.
        QVERIFY(plate.value("address").toString().startsWith("127.0.0.1:"));
        sim->waitForFinished(10000);

        // Looks up the measurement row that recording registered in the program's store for this
        // file.
        const std::optional<MeasurementRow> row = measurementOf(path, programMeasurementStore());
        QVERIFY(row);
        QCOMPARE(row->file, path);  // outside the recordings folder: by its absolute path
        QCOMPARE(row->subjectCode, QString("S-0042"));
        QCOMPARE(row->mode, 1);
        QCOMPARE(row->frames, qint64(file.value("frames").toInt()));
        QCOMPARE(row->frameRate, 100);
        QCOMPARE(row->plateSerial, QString("1A2B3C3E"));
        QCOMPARE(row->sha256, sha256sum(path));
        QCOMPARE(row->protocol, QString("静态站立"));
        QVERIFY(QDateTime::fromString(row->started, Qt::ISODate).isValid());
        // The stored duration must be within 0.02 s of the 5 s asked for.
        QVERIFY(qAbs(row->durationSeconds - 5.0) < 0.02);
        // Runs verify on the file and returns its exit code: 0 while the file matches its recorded
        // digest, 1 once it does not.
        const auto verify = [&] {
            QProcess tool;
            tool.start(TESSALY_CLI_PATH, {"verify", path});
            tool.waitForFinished(10000);
            return tool.exitCode();
        };
        QCOMPARE(verify(), 0);
        QFile changed(path);
        // ReadWrite, without truncation, so only the one byte written below changes.
        QVERIFY(changed.open(QIODevice::ReadWrite));
        changed.seek(27 + 5001 * 250);  // a cell of the middle frame
        changed.write("\x01", 1);
        changed.close();
        QCOMPARE(verify(), 1);

        // Without --out: in the data folder, named as the program names recordings.
        auto again = startSim(port, {"--rate", "100", "--duration", "3"});
        // Working directory set to the temporary folder, so a relative default output would land
        // there rather than in the data folder.
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        // No --out, so the program chooses the name and the folder.
        cli.start(TESSALY_CLI_PATH, {"record", "--seconds", "1", "--subject", "S-7", "--port",
                                     QString::number(port)});
        const Run named = finish(cli);
        QCOMPARE(named.exitCode, 0);
        const QString name =
            QFileInfo(named.files.first().toObject().value("file").toString()).fileName();
        // The expected shape is 8 digits, an underscore, 9 digits, then the subject code and .raw,
        // for example 12345678_123456789S-7.raw.
        QVERIFY2(QRegularExpression("^\\d{8}_\\d{9}S-7\\.raw$").match(name).hasMatch(),
                 qPrintable(name));
        // dataDirectory is joined to the name directly, so it ends with a separator.
        QVERIFY(QFileInfo::exists(app::dataDirectory() + name));
        QCOMPARE(readRecording(app::dataDirectory() + name).header.tag, QString("S-7"));
        const std::optional<MeasurementRow> namedRow =
            measurementOf(app::dataDirectory() + name, programMeasurementStore());
        QVERIFY(namedRow);
        // Inside the data folder the row stores the bare file name, unlike the absolute path
        // above.
        QCOMPARE(namedRow->file, name);
        QCOMPARE(namedRow->subjectCode, QString("S-7"));
        again->waitForFinished(10000);
    }

    // kill -9 during a recording: the file holds the frames up to a second before the kill,
    // whole, with the plate's rate in the header.
    // A 68 kg subject recorded with the plate's calibration, then analysed after the plate's
    // file changed: the recording's own calibration weighs the subject at 68 kg, and its
    // sensors are clean.
    void weighedSubjectKeepsItsCalibration() {
        QTemporaryDir dir;
        // The plate file lives under the program's config folder, one ini per plate serial.
        const QString folder = appFolders().config + "/calibration";
        QVERIFY(QDir().mkpath(folder));
        const QString plateFile = folder + "/1A2B3C3E.ini";
        // Overwrites the plate file with a single [calibration] key. It is true only when the file
        // opened and the write produced bytes.
        const auto writePlateFile = [&](const char* factor) {
            QFile file(plateFile);
            return file.open(QIODevice::WriteOnly) &&
                   file.write(QByteArray("[calibration]\nnewtonsPerCount=") + factor + "\n") > 0;
        };
        QVERIFY(writePlateFile("0.0009576806640625"));  // the program's 1 kg in 10240 counts
        const int port = testing_support::freeUdpPort();
        // The simulator presses as a 68 kg subject for 6 s, longer than the 3 s recorded.
        auto sim = startSim(port, {"--rate", "100", "--duration", "6", "--weight", "68"});
        const Run run = record({"--seconds", "3", "--port", QString::number(port), "--out",
                                dir.filePath("weighed.raw")});
        QCOMPARE(run.exitCode, 0);
        const QString path = dir.filePath("weighed.raw");
        // The .json side file next to the recording holds the calibration in force while
        // recording.
        QFile side(path + ".json");
        QVERIFY(side.open(QIODevice::ReadOnly));
        const QJsonObject calibration =
            QJsonDocument::fromJson(side.readAll()).object().value("calibration").toObject();
        // "file" says the factor was read from the plate file written above.
        QCOMPARE(calibration.value("source").toString(), QString("file"));
        QCOMPARE(calibration.value("newtonsPerCount").toDouble(), 0.0009576806640625);
        // Exactly twice the recorded factor. If analysis used the plate's current file, the
        // subject would weigh about 136 kg and the ratio would be near 2.
        QVERIFY(writePlateFile("0.001915361328125"));

        QProcess analyze;
        // The 68 kg given here is what bodyWeightCheck compares the measured weight with.
        analyze.start(TESSALY_CLI_PATH, {"analyze", path, "--json", "--weight", "68"});
        QVERIFY(analyze.waitForFinished(30000));
        const QJsonObject analysis =
            QJsonDocument::fromJson(analyze.readAllStandardOutput()).object();
        const double ratio = analysis.value("bodyWeightCheck").toObject().value("ratio").toDouble();
        // The measured weight must be within 3 % of 68 kg.
        QVERIFY2(ratio >= 0.97 && ratio <= 1.03, qPrintable(QString::number(ratio)));
        // Analysis must report the same calibration digest as the side file, meaning it used the
        // recording's copy.
        QCOMPARE(analysis.value("calibration").toObject().value("sha256"),
                 calibration.value("sha256"));
        QProcess health;
        health.start(TESSALY_CLI_PATH, {"health", path, "--json"});
        QVERIFY(health.waitForFinished(30000));
        const QJsonObject sensors =
            QJsonDocument::fromJson(health.readAllStandardOutput()).object();
        // A clean simulated plate leaves all three sensor fault lists empty.
        QVERIFY(sensors.value("dead").toArray().isEmpty() &&
                sensors.value("hot").toArray().isEmpty() &&
                sensors.value("saturated").toArray().isEmpty());
        // 3 s at 100 Hz is 300 frames, less one frame of slack.
        QVERIFY(sensors.value("frames").toInt() >= 299);
        sim->waitForFinished(10000);
    }

    void killedRecordingKeepsItsFrames() {
        QTemporaryDir dir;
        const int port = testing_support::freeUdpPort();
        // The 8 s stream covers the time up to the kill.
        auto sim = startSim(port, {"--rate", "100", "--duration", "8"});
        // 30 s is far past the kill, so the recorder is always killed mid-recording.
        auto cli = startRecord({"--seconds", "30", "--port", QString::number(port), "--out",
                                dir.filePath("killed.raw")});
        // Waits up to 5 s for the file to pass this size, so timing starts once writing is under
        // way.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dir.filePath("killed.raw")).size() > 27 + 5001, 5000);
        QElapsedTimer recording;
        recording.start();
        // Lets roughly three and a half seconds of frames be written before the kill.
        QTest::qWait(3500);
        ::kill(static_cast<pid_t>(cli->processId()), SIGKILL);
        // Whole seconds, truncated: 3.5 s gives 3, so at least (3 − 1) × 100 = 200 frames must
        // survive.
        const qint64 seconds = recording.elapsed() / 1000;
        cli->waitForFinished(5000);
        const RecordingContents contents = readRecording(dir.filePath("killed.raw"));
        // Killed mid-write, the file must still parse with no partial frame bytes at its end.
        QVERIFY2(contents.ok(), qPrintable(contents.error.message));
        QCOMPARE(contents.trailingBytes, qint64(0));
        QVERIFY2(qint64(contents.frames.size()) >= (seconds - 1) * 100,
                 qPrintable(QString::number(contents.frames.size())));
        QVERIFY2(qAbs(contents.header.frameRate - 100) <= 1,
                 qPrintable(QString::number(contents.header.frameRate)));
        // The side file of the last sync says what the file held then.
        QFile side(dir.filePath("killed.raw.json"));
        QVERIFY(side.open(QIODevice::ReadOnly));
        const QJsonObject counts = QJsonDocument::fromJson(side.readAll()).object();
        // The side file, rewritten at each sync, may lag the data. With 3 s it must hold at least
        // 100 frames and never more than the file.
        QVERIFY(counts.value("frames").toInt() >= (seconds - 2) * 100);
        QVERIFY(counts.value("frames").toInt() <= int(contents.frames.size()));
        QCOMPARE(counts.value("missed").toInt(), 0);
        QVERIFY(qAbs(counts.value("rate").toInt() - 100) <= 1);
        // The simulator may still be streaming, so it is killed rather than awaited.
        sim->kill();
        sim->waitForFinished(3000);
    }

    void refusals() {
        const int port = testing_support::freeUdpPort();
        // Exit code 2 is expected for argument errors: no arguments, a zero or non-numeric
        // --seconds, an unknown --mode, an over-long or path-like subject, a port above 65535, a
        // malformed or missing value, or an unknown option. Exit code 1 is expected for a failure
        // while running.
        const struct {
            QStringList arguments;
            int exitCode;
        } cases[] = {
            {{}, 2},
            {{"--seconds", "0"}, 2},
            {{"--seconds", "x"}, 2},
            {{"--seconds", "1", "--mode", "half"}, 2},
            {{"--seconds", "1", "--subject", "ABCDEFGHIJKLMNOPQRST"}, 2},  // 20 bytes
            {{"--seconds", "1", "--subject", "../x"}, 2},
            {{"--seconds", "1", "--port", "70000"}, 2},
            {{"--seconds", "1", "--address", "1.2.3"}, 2},
            {{"--seconds", "1", "--colour", "red"}, 2},
            {{"--seconds", "1", "--port"}, 2},
            // Nobody sends: nothing is left behind.
            {{"--seconds", "1", "--port", QString::number(port), "--out", "/tmp/nobody.raw"}, 1},
            // Not an address of this machine: listening fails.
            {{"--seconds", "1", "--address", "192.0.2.1", "--port", QString::number(port)}, 1},
        };
        // Each case runs to completion in turn, and every refusal must explain itself on stderr.
        for (const auto& c : cases) {
            const Run run = record(c.arguments);
            // On failure, the message shows the arguments and what the CLI printed.
            QVERIFY2(run.exitCode == c.exitCode,
                     qPrintable(c.arguments.join(' ') + ": " + run.err));
            QVERIFY(!run.err.isEmpty());
        }
        // The case with no sender must leave neither the recording nor its side file behind.
        QVERIFY(!QFileInfo::exists("/tmp/nobody.raw"));
        QVERIFY(!QFileInfo::exists("/tmp/nobody.raw.json"));
    }
};

// Runs without a GUI application, which is enough for processes, sockets and files.
QTEST_GUILESS_MAIN(RecordCliTest)
#include "record_cli_test.moc"
