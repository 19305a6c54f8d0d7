// The measurement rows in the subjects database: the schema's migrations on old and new files,
// rows with hostile texts and all-or-nothing writes on both engines, and the rows written for
// recordings.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "MeasurementTable.h"
#include "RecordingFormat.h"
#include "RecordingRegistration.h"
#include "RecordingSubject.h"
#include "SchemaMigrations.h"
#include "SubjectDatabase.h"
#include "engine_databases.h"
#include "file_digest.h"

namespace {

// The statement every database made before migrations was created with.
const char* const kOldUserTable =
    "CREATE TABLE IF NOT EXISTS 'user' ( 'MedicalRecordNo' TEXT NOT NULL, 'name' TEXT NOT "
    "NULL, 'sex' TEXT NOT NULL, 'birthdate' TEXT NOT NULL, 'height' TEXT NOT NULL, 'weight' "
    "TEXT NOT NULL, 'youshice' TEXT NOT NULL, 'huance' TEXT NOT NULL, CONSTRAINT user_pk "
    "PRIMARY KEY(MedicalRecordNo) )";

// Runs statements on path through a raw connection of its own.
void executeRaw(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    QSqlDatabase::removeDatabase("raw");
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MeasurementRow row(const QString& file, const QString& code, const QString& protocol) {
    MeasurementRow r;
    r.file = file;
    r.subjectCode = code;
    r.started = "2026-12-10T14:32:02+01:00";
    r.durationSeconds = 30.0;
    r.frameRate = 100;
    r.frames = 3000;
    r.missedFrames = 2;
    r.mode = 1;
    r.plateSerial = "1A2B3C3E";
    r.sha256 = QString(64, 'a');
    r.programVersion = "1.1.10";
    r.protocol = protocol;
    return r;
}

bool sameRow(const MeasurementRow& a, const MeasurementRow& b) {
    return a.file == b.file && a.subjectCode == b.subjectCode && a.started == b.started &&
           a.durationSeconds == b.durationSeconds && a.frameRate == b.frameRate &&
           a.frames == b.frames && a.missedFrames == b.missedFrames && a.mode == b.mode &&
           a.plateSerial == b.plateSerial && a.sha256 == b.sha256 &&
           a.programVersion == b.programVersion && a.protocol == b.protocol;
}

// A recording of frames empty frames in mode, tagged with tag.
void writeRecording(const QString& path, int frames, int mode, const QString& tag = QString()) {
    RecordingHeader header;
    header.measureMode = mode;
    header.tag = tag;
    QByteArray bytes = encodeHeader(header);
    for (int i = 0; i < frames; ++i) bytes += encodeFrameRecord(PressureMatrix{});
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class MeasurementTableTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    EngineDatabases engines_;
    QString dbPath() const { return dir_.filePath("VuziRO.db"); }
    QString recordings() const { return dir_.filePath("recordings"); }

private slots:
    void init() {
        QFile::remove(dbPath());
        QDir(recordings()).removeRecursively();
        QDir().mkpath(recordings());
    }

    // A database from before migrations: its subjects stay, it gains the measurement table
    // and the version table; opening it again writes nothing.
    void oldDatabaseIsMigratedInPlace() {
        executeRaw(dbPath(), {kOldUserTable,
                              "INSERT INTO user VALUES ('A1', 'O''Brien', 'man', '1980-01-02', "
                              "'180', '80', '左侧', '无')",
                              "INSERT INTO user VALUES ('B2', '李四', 'woman', '1990-07-15', "
                              "'165', '55', '无', '右侧')"});
        {
            SubjectDatabase db("old", dbPath());
            QCOMPARE(db.open(), QString());
            const QList<StoredSubject> subjects = db.listAll();
            QCOMPARE(subjects.size(), 2);
            QCOMPARE(db.find("A1")->name, QString("O'Brien"));
            QCOMPARE(db.find("B2")->affectedSide, QString("右侧"));
            QSqlDatabase connection = QSqlDatabase::database("old");
            QVERIFY(connection.tables().contains("measurement"));
            QCOMPARE(schemaVersion(connection), latestSchemaVersion());
            QSqlQuery versions(connection);
            QVERIFY(versions.exec("SELECT version FROM schema_version ORDER BY version"));
            QList<int> applied;
            while (versions.next()) applied << versions.value(0).toInt();
            QCOMPARE(applied, (QList<int>{1, 2, 3}));
            QCOMPARE(MeasurementTable("old").store({row("a.raw", "A1", kDefaultProtocol)}),
                     QString());
        }
        const QByteArray migrated = fileBytes(dbPath());
        {
            SubjectDatabase again("again", dbPath());
            QCOMPARE(again.open(), QString());
            QCOMPARE(again.listAll().size(), 2);
            QCOMPARE(MeasurementTable("again").all().size(), std::size_t(1));
        }
        QCOMPARE(fileBytes(dbPath()), migrated);
    }

    // A database a newer program has migrated further is left alone.
    void newerSchemaIsRefusedUntouched() {
        {
            SubjectDatabase db("current", dbPath());
            QCOMPARE(db.open(), QString());
        }
        executeRaw(dbPath(), {"INSERT INTO schema_version (version, applied) VALUES (99, 'x')"});
        const QByteArray before = fileBytes(dbPath());
        SubjectDatabase db("newer", dbPath());
        const QString error = db.open();
        QVERIFY2(error.startsWith("Failed to update VuziRO.db: ") && error.contains("99"),
                 qPrintable(error));
        QCOMPARE(fileBytes(dbPath()), before);
    }

    void hostileTextsAreStoredIntact_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("file");
        const struct {
            const char* row;
            QString code, protocol, file;
        } cases[] = {
            {"quotes", "a'b", "单腿 \"站立\" 'x'", "it's.raw"},
            {"statement end", "x'); DROP TABLE measurement;--", "'); DELETE FROM \"user\";--",
             "sub/x;--.raw"},
            {"always true", "' OR '1'='1", "' OR 1=1 --", "/abs/' OR ''='.raw"},
            {"backslashes and emoji", "P\\1", "单腿站立 🦶 \\n", "C:\\data\\😀.raw"},
        };
        for (const QString& engine : kEngines)
            for (const auto& c : cases)
                QTest::newRow(qPrintable(engine + "/" + c.row))
                    << engine << c.code << c.protocol << c.file;
    }
    void hostileTextsAreStoredIntact() {
        QFETCH(QString, code);
        QFETCH(QString, protocol);
        QFETCH(QString, file);
        FRESH_DATABASE(engines_, location);
        SubjectDatabase db("hostile", location);
        QCOMPARE(db.open(), QString());
        const MeasurementTable table(db.connectionName());
        const MeasurementRow bystander = row("keep.raw", "KEEP", kDefaultProtocol);
        MeasurementRow hostile = row(file, code, protocol);
        hostile.workstation = "诊室 2 'B'";
        QCOMPARE(table.store({bystander, hostile}), QString());
        QVERIFY(sameRow(*table.find(file), hostile));
        QCOMPARE(table.find(file)->workstation, hostile.workstation);
        QCOMPARE(table.ofSubject(code).size(), std::size_t(1));
        QCOMPARE(table.ofSubject("KEEP").size(), std::size_t(1));

        QCOMPARE(table.rename(file, file + "'2"), QString());
        QVERIFY(!table.find(file));
        QCOMPARE(table.find(file + "'2")->protocol, protocol);
        QCOMPARE(table.remove(file + "'2"), QString());
        QCOMPARE(table.all().size(), std::size_t(1));
        QVERIFY(sameRow(*table.find("keep.raw"), bystander));
    }

    // A failure in the middle of a write leaves the rows as they were, the replaced one too.
    void storeIsAllOrNothing_data() { addEngineRows(); }
    void storeIsAllOrNothing() {
        FRESH_DATABASE(engines_, location);
        SubjectDatabase db("atomic", location);
        QCOMPARE(db.open(), QString());
        const MeasurementTable table(db.connectionName());
        const MeasurementRow first = row("one.raw", "A1", kDefaultProtocol);
        QCOMPARE(table.store({first}), QString());
        MeasurementRow replacement = row("one.raw", "B2", "changed");
        MeasurementRow broken = row("two.raw", QString(), kDefaultProtocol);  // NULL code
        QVERIFY(!table.store({replacement, broken}).isEmpty());
        QCOMPARE(table.all().size(), std::size_t(1));
        QVERIFY(sameRow(*table.find("one.raw"), first));
        // The connection is still good for the next write.
        QCOMPARE(table.store({replacement}), QString());
        QCOMPARE(table.find("one.raw")->subjectCode, QString("B2"));
    }

    void keysAreRelativeInsideTheRecordingsFolder() {
        const QString folder = recordings();
        const struct {
            QString path, key;
        } cases[] = {
            {folder + "/a.raw", "a.raw"},
            {folder + "/sub/b.raw", "sub/b.raw"},
            {"/elsewhere/c.raw", "/elsewhere/c.raw"},
            {folder + "x/d.raw", folder + "x/d.raw"},  // a sibling folder with a longer name
        };
        for (const auto& c : cases) {
            QCOMPARE(measurementKey(c.path, folder + "/"), c.key);
            QCOMPARE(measurementPath(c.key, folder + "/"), c.path);
        }
    }

    // Each file of a stopped recording gets its row, with the file's own SHA-256; a recording
    // of nobody gets none and creates no database.
    void finishedRecordingGetsItsRows() {
        const QString a = recordings() + "/20261210_143202898P001_1A2B3C3E.raw";
        const QString b = recordings() + "/20261210_143202898P001_1A2B3D3E.raw";
        writeRecording(a, 3, 1);
        writeRecording(b, 2, 1);
        FinishedRecording finished;
        finished.measureMode = 1;
        finished.files = {
            {a, "1A2B3C3E", "127.0.0.1:5000", 3, 1, 0, 0, 100, "2026-12-10T14:32:02+01:00", {}},
            {b, "1A2B3D3E", "127.0.0.1:5001", 2, 0, 0, 0, 100, "2026-12-10T14:32:02+01:00", {}}};
        const MeasurementStore store{dbPath(), recordings() + "/"};
        QCOMPARE(registerRecording(finished, store), QString());  // nobody's
        QVERIFY(!QFile::exists(dbPath()));

        finished.subjectCode = "P001";
        QCOMPARE(registerRecording(finished, store), QString());
        const std::optional<MeasurementRow> rowA = measurementOf(a, store);
        QVERIFY(rowA);
        QCOMPARE(rowA->file, QFileInfo(a).fileName());
        QCOMPARE(rowA->subjectCode, QString("P001"));
        QCOMPARE(rowA->frames, qint64(3));
        QCOMPARE(rowA->missedFrames, qint64(1));
        QCOMPARE(rowA->durationSeconds, 0.03);
        QCOMPARE(rowA->mode, 1);
        QCOMPARE(rowA->plateSerial, QString("1A2B3C3E"));
        QCOMPARE(rowA->protocol, QString("静态站立"));
        QCOMPARE(rowA->sha256, sha256sum(a));
        QCOMPARE(measurementOf(b, store)->sha256, sha256sum(b));
        QVERIFY(!rowA->programVersion.isEmpty());

        // Renaming and deleting keep the rows and side files in step.
        QFile(recordingSidePath(a)).open(QIODevice::WriteOnly);
        const QString renamed = recordings() + "/renamed.raw";
        QVERIFY(QFile::rename(a, renamed));
        QCOMPARE(renameRecordingRow(a, renamed, store), QString());
        QVERIFY(!measurementOf(a, store));
        QCOMPARE(measurementOf(renamed, store)->sha256, sha256sum(renamed));
        QVERIFY(QFile::exists(recordingSidePath(renamed)));
        QVERIFY(QFile::remove(renamed));
        QCOMPARE(forgetRecordingRow(renamed, store), QString());
        QVERIFY(!measurementOf(renamed, store));
        QVERIFY(!QFile::exists(recordingSidePath(renamed)));
        QVERIFY(measurementOf(b, store));
    }

    // A file recorded without a row: assigned from its header and its side file.
    void assignedFileTakesHeaderAndSideFile() {
        const QString path = recordings() + "/old.raw";
        writeRecording(path, 4, 0);
        QFile side(recordingSidePath(path));
        QVERIFY(side.open(QIODevice::WriteOnly));
        side.write(QJsonDocument(QJsonObject{{"started", "2025-01-02T03:04:05+08:00"},
                                             {"missed", 7},
                                             {"serial", "1A2B3C3E"}})
                       .toJson());
        side.close();
        const MeasurementStore store{dbPath(), recordings()};
        QCOMPARE(assignRecording(path, "Q'7", store), QString());
        const MeasurementRow assigned = *measurementOf(path, store);
        QCOMPARE(assigned.subjectCode, QString("Q'7"));
        QCOMPARE(assigned.started, QString("2025-01-02T03:04:05+08:00"));
        QCOMPARE(assigned.missedFrames, qint64(7));
        QCOMPARE(assigned.frames, qint64(4));
        QCOMPARE(assigned.frameRate, 200);
        QCOMPARE(assigned.mode, 0);
        QCOMPARE(assigned.programVersion, QString());
        QCOMPARE(assigned.sha256, sha256sum(path));

        QVERIFY(!assignRecording(dir_.filePath("absent.raw"), "X", store).isEmpty());
    }

    // The weight of a recording's subject: its row's subject first, else the subject its tag
    // names; nothing without a stored weight or a database.
    void recordingSubjectsWeightFromRowThenTag() {
        {
            SubjectDatabase db("weights", dbPath());
            QCOMPARE(db.open(), QString());
            for (const auto& [code, weight] : {std::pair{"W68", "68"}, std::pair{"W55", "55.5"},
                                               std::pair{"NONE", ""}, std::pair{"BAD", "heavy"}})
                QCOMPARE(db.insert({code, "某", "man", "1980-01-01", "170", weight, "", ""}),
                         QString());
        }
        const MeasurementStore store{dbPath(), recordings()};
        const struct {
            const char* file;
            const char* tag;
            const char* row;  // the subject of its measurement row; none when empty
            std::optional<double> kg;
        } cases[] = {
            {"row.raw", "W55", "W68", 68.0},        {"tag.raw", "W55", "", 55.5},
            {"none.raw", "NONE", "", std::nullopt}, {"bad.raw", "BAD", "", std::nullopt},
            {"untagged.raw", "", "", std::nullopt}, {"unknown.raw", "X9", "", std::nullopt}};
        for (const auto& c : cases) {
            const QString path = recordings() + "/" + c.file;
            writeRecording(path, 2, 0, c.tag);
            if (*c.row) QCOMPARE(assignRecording(path, c.row, store), QString());
            QCOMPARE(recordingSubjectWeightKg(path, c.tag, store), c.kg);
        }
        QCOMPARE(recordingSubjectWeightKg(recordings() + "/tag.raw", "W55",
                                          {dir_.filePath("absent.db"), recordings()}),
                 std::optional<double>());
    }
};

QTEST_GUILESS_MAIN(MeasurementTableTest)
#include "measurement_table_test.moc"
