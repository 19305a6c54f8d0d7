// The subject table on both engines (schema, changes, hostile texts, row versions), the
// read-only copy, the age and gender rules and the current-subject file, without windows.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "CurrentSubjectFile.h"
#include "SchemaMigrations.h"
#include "SubjectDatabase.h"
#include "SubjectRecord.h"
#include "engine_databases.h"

namespace {

// Fixed values, height 165 and weight 55, which the conflict test later expects as the old weight
// in "55 → 60".
StoredSubject subject(const QString& code, const QString& name) {
    return {code, name, "woman", "1990-07-15", "165", "55", "左侧", "无"};
}

// Compares the eight stored fields but not rowVersion, so a row read back after update equals the
// one sent even though its version has moved.
bool operator==(const StoredSubject& a, const StoredSubject& b) {
    return a.uniqueCode == b.uniqueCode && a.name == b.name && a.gender == b.gender &&
           a.birthDate == b.birthDate && a.height == b.height && a.weight == b.weight &&
           a.dominantSide == b.dominantSide && a.affectedSide == b.affectedSide;
}

}  // namespace

// dir_ holds the SQLite files of the tests that run without engines. engines_ hands out a fresh
// database per engine for the tests driven by addEngineRows.
class SubjectStoreTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    EngineDatabases engines_;
    QString dbPath() const { return dir_.filePath("VuziRO.db"); }

private slots:
    // Only the SQLite file in dir_ is removed here. The engine tests get their databases from
    // FRESH_DATABASE instead.
    void init() { QFile::remove(dbPath()); }

    void firstOpenCreatesFileAndTable() {
        QVERIFY(!QFile::exists(dbPath()));
        {
            // The scope closes the connection before the file and the connection list are checked.
            SubjectDatabase db("first", dbPath());
            QCOMPARE(db.open(), QString());
            QVERIFY(db.listAll().isEmpty());
        }
        QVERIFY(QFile::exists(dbPath()));
        // Destroying a SubjectDatabase must also remove its named QSqlDatabase connection.
        QVERIFY(!QSqlDatabase::contains("first"));  // removed with its owner
        SubjectDatabase again("again", dbPath());
        QCOMPARE(again.open(), QString());  // an existing table is kept
        QSqlQuery columns(QSqlDatabase::database("again"));
        QVERIFY(columns.exec("PRAGMA table_info(user)"));
        QStringList names;
        while (columns.next()) names << columns.value(1).toString();
        QCOMPARE(names, (QStringList{"MedicalRecordNo", "name", "sex", "birthdate", "height",
                                     "weight", "youshice", "huance", "row_version"}));
    }

    // Both engines get the same schema from the same migrations; opening again adds nothing.
    void schemaComesFromMigrations_data() { addEngineRows(); }
    void schemaComesFromMigrations() {
        FRESH_DATABASE(engines_, location);
        // Opens the same location twice under different connection names. schema_version must
        // still hold exactly latestSchemaVersion rows, so reopening adds no migration row.
        for (const char* connection : {"schema", "schema-again"}) {
            SubjectDatabase db(connection, location);
            QCOMPARE(db.open(), QString());
            QSqlDatabase sql = QSqlDatabase::database(connection);
            QCOMPARE(schemaVersion(sql), latestSchemaVersion());
            QSqlQuery versions(sql);
            QVERIFY(versions.exec("SELECT COUNT(*) FROM schema_version") && versions.next());
            QCOMPARE(versions.value(0).toInt(), latestSchemaVersion());
            QVERIFY(sql.record("user").contains("row_version"));
            QVERIFY(sql.record("measurement").contains("workstation"));
        }
    }

    void addFindModifyDelete_data() { addEngineRows(); }
    // Runs insert, find, update and remove on each engine.
    void addFindModifyDelete() {
        FRESH_DATABASE(engines_, location);
        SubjectDatabase db("crud", location);
        QCOMPARE(db.open(), QString());
        QCOMPARE(db.insert(subject("A1", "张三")), QString());
        QCOMPARE(db.insert(subject("B2", "李四")), QString());
        // A second insert with an existing code returns an error text rather than an empty string.
        QVERIFY(!db.insert(subject("A1", "王五")).isEmpty());  // the primary key refuses it
        QVERIFY(db.codeExists("A1"));
        QVERIFY(!db.codeExists("C3"));
        QCOMPARE(db.find("A1")->name, QString("张三"));

        StoredSubject changed = subject("A1", "张三丰");
        changed.gender = "man";
        changed.height = "一米八";  // heights are texts, never checked
        QCOMPARE(db.update(changed), QString());
        QVERIFY(*db.find("A1") == changed);
        // update raises the stored version by exactly one over the version held by the record sent
        // in.
        QCOMPARE(db.find("A1")->rowVersion, changed.rowVersion + 1);
        // Updating a code that has no row is an error, not a silent no-op.
        QVERIFY(!db.update(subject("C3", "nobody")).isEmpty());  // no such subject

        QCOMPARE(db.remove("A1"), QString());
        QVERIFY(!db.codeExists("A1"));
        QCOMPARE(db.listAll().size(), 1);
        QCOMPARE(db.listAll().first().uniqueCode, QString("B2"));
    }

    // Texts that would end a quoted SQL literal are values, never statement text; any
    // character a name may hold comes back as typed.
    void hostileTextsAreStoredIntact_data() {
        // Each case runs once per engine, as a row named "engine/case".
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        const struct {
            const char* row;
            QString code, name;
        } cases[] = {
            {"quote in name", "Q1", "O'Brien"},
            {"drop table", "Q2", "x'); DROP TABLE user;--"},
            {"always true", "Q3", "' OR '1'='1"},
            {"quote in code", "a'b", "李'四"},
            {"code matches all", "' OR 1=1 --", "Eve"},
            {"backslashes", "C:\\x\\", "back\\slash \\' \\\"end"},
            {"chinese and emoji", "患者😀01", "张三 👣 🦶🏽 「测试」"},
            {"dollar quote", "$$x$$", "$$; DELETE FROM \"user\"; $$"},
        };
        for (const QString& engine : kEngines)
            for (const auto& c : cases)
                QTest::newRow(qPrintable(engine + "/" + c.row)) << engine << c.code << c.name;
    }
    void hostileTextsAreStoredIntact() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        FRESH_DATABASE(engines_, location);
        SubjectDatabase db("hostile", location);
        QCOMPARE(db.open(), QString());
        // The bystander row shows that no hostile code or name reaches rows other than its own.
        QCOMPARE(db.insert(subject("KEEP", "bystander")), QString());
        // Even a code such as "' OR 1=1 --" must not match the existing row.
        QVERIFY(!db.codeExists(code));
        QCOMPARE(db.insert(subject(code, name)), QString());
        QVERIFY(*db.find(code) == subject(code, name));

        // The update appends a quote and a comment marker, so update is tested as well as insert.
        const StoredSubject renamed = subject(code, name + "'; --");
        QCOMPARE(db.update(renamed), QString());
        QVERIFY(*db.find(code) == renamed);
        QCOMPARE(db.find("KEEP")->name, QString("bystander"));

        QCOMPARE(db.remove(code), QString());
        QCOMPARE(db.listAll().size(), 1);
        QVERIFY(db.codeExists("KEEP"));
    }

    // Two editors of one subject: the second save would overwrite the first one's change, so
    // it is refused, names what changed, and leaves the row as the first left it.
    void saveOverAnotherChangeIsRefused_data() { addEngineRows(); }
    // Two connections on one database act as the two editors. Each passes the record it loaded as
    // the base for its update.
    void saveOverAnotherChangeIsRefused() {
        FRESH_DATABASE(engines_, location);
        SubjectDatabase first("first-editor", location);
        SubjectDatabase second("second-editor", location);
        QCOMPARE(first.open(), QString());
        QCOMPARE(second.open(), QString());
        QCOMPARE(first.insert(subject("P1", "张三")), QString());
        const StoredSubject loadedByFirst = *first.find("P1");
        const StoredSubject loadedBySecond = *second.find("P1");

        StoredSubject heavier = loadedBySecond;
        heavier.weight = "60";
        // The second editor's base still matches the stored version, so its weight change
        // succeeds.
        QCOMPARE(second.update(heavier, loadedBySecond), QString());

        StoredSubject renamed = loadedByFirst;
        renamed.name = "张三丰";
        // The first editor's base is now outdated. The refusal begins with kChangedElsewhere and
        // lists only what the other editor changed (weight 55 → 60), not the refused rename.
        const QString refusal = first.update(renamed, loadedByFirst);
        QVERIFY2(refusal.startsWith(kChangedElsewhere), qPrintable(refusal));
        QVERIFY2(refusal.contains("体重：55 → 60"), qPrintable(refusal));
        QVERIFY2(!refusal.contains("姓名"), qPrintable(refusal));
        const StoredSubject stored = *first.find("P1");
        QCOMPARE(stored.weight, QString("60"));
        QCOMPARE(stored.name, QString("张三"));

        // Loaded again, the change goes through on top of the other one.
        const StoredSubject reloaded = *first.find("P1");
        // A fresh load carries the new version, so the same rename now succeeds and keeps the
        // other editor's weight.
        renamed = reloaded;
        renamed.name = "张三丰";
        QCOMPARE(first.update(renamed, reloaded), QString());
        QCOMPARE(second.find("P1")->name, QString("张三丰"));
        QCOMPARE(second.find("P1")->weight, QString("60"));
        // A subject deleted meanwhile is no conflict but a missing subject.
        QCOMPARE(second.remove("P1"), QString());
        // After a remove, the update reports a missing subject rather than a conflict.
        QVERIFY(!first.update(renamed, reloaded).startsWith(kChangedElsewhere));
    }

    // The read-only copy refuses every change and says why.
    void readOnlyCopyRefusesChanges() {
        {
            // The scope closes the writer before the read-only connection opens the same file.
            SubjectDatabase db("writer", dbPath());
            QCOMPARE(db.open(), QString());
            QCOMPARE(db.insert(subject("A1", "张三")), QString());
        }
        DatabaseLocation copy(dbPath());
        copy.readOnly = true;
        SubjectDatabase db("reader", copy);
        QCOMPARE(db.open(), QString());
        QVERIFY(db.readOnly());
        QCOMPARE(db.listAll().size(), 1);
        // Each of insert, update and remove must refuse with a text containing 只读.
        for (const QString& refusal :
             {db.insert(subject("B2", "李四")), db.update(subject("A1", "x")), db.remove("A1")})
            QVERIFY2(refusal.contains("只读"), qPrintable(refusal));
        QCOMPARE(db.find("A1")->name, QString("张三"));
    }

    // What a URL names; a password, a foreign scheme or an sslmode that would add libpq
    // options is refused with the reason.
    void databaseUrlsAreParsed_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("named");  // displayName(), or empty when refused
        QTest::addColumn<QString>("sslmode");
        QTest::addColumn<QString>("refusal");  // a part of the problem text
        // The port 5433 given in the URL appears in displayName. When no port is given, 5432 is
        // shown.
        QTest::newRow("server") << "postgresql://tessaly@db.clinic:5433/records"
                                << "tessaly@db.clinic:5433/records"
                                << ""
                                << "";
        QTest::newRow("default port, short scheme") << "postgres://u@10.0.0.5/tessaly"
                                                    << "u@10.0.0.5:5432/tessaly"
                                                    << ""
                                                    << "";
        QTest::newRow("sslmode") << "postgresql://u@h/db?sslmode=verify-full"
                                 << "u@h:5432/db"
                                 << "verify-full"
                                 << "";
        // The refusal must not repeat the password from the URL; see the check after parsing.
        QTest::newRow("password") << "postgresql://u:secret@h/db"
                                  << ""
                                  << ""
                                  << "password";
        QTest::newRow("no user") << "postgresql://h/db"
                                 << ""
                                 << ""
                                 << "needs a user";
        // A URL without a database name gets the same "needs a user" message as one without a
        // user.
        QTest::newRow("no database") << "postgresql://u@h/"
                                     << ""
                                     << ""
                                     << "needs a user";
        QTest::newRow("other scheme") << "mysql://u@h/db"
                                      << ""
                                      << ""
                                      << "not a database URL";
        // %20 decodes to a space, which would turn the sslmode value into a second connection
        // option, so the whole URL is refused.
        QTest::newRow("option smuggled in sslmode")
            << "postgresql://u@h/db?sslmode=require%20host=evil"
            << ""
            << ""
            << "sslmode";
        QTest::newRow("empty sqlite path") << "sqlite:"
                                           << ""
                                           << ""
                                           << "path";
    }
    void databaseUrlsAreParsed() {
        QFETCH(QString, url);
        QFETCH(QString, named);
        QFETCH(QString, sslmode);
        QFETCH(QString, refusal);
        QString problem;
        const std::optional<DatabaseLocation> location = parseDatabaseUrl(url, &problem);
        // A location is returned exactly when the row expects no refusal.
        QCOMPARE(bool(location), refusal.isEmpty());
        if (!location) {
            QVERIFY2(problem.contains(refusal), qPrintable(problem));
            QVERIFY(!problem.contains("secret"));
            return;
        }
        QVERIFY(location->isServer());
        QCOMPARE(location->displayName(), named);
        QCOMPARE(location->sslmode, sslmode);
        // The URL written back is the same location.
        QCOMPARE(parseDatabaseUrl(location->url(), nullptr)->displayName(), named);
    }

    // The URL's sslmode reaches libpq: the test's server has no SSL, so "require" is refused
    // by the client and "disable" connects.
    void sslmodeReachesTheServer() {
        // fresh.skip is set when no PostgreSQL server is available, and the test is then skipped
        // with the reason. Otherwise a location must be present.
        EngineDatabases::Fresh fresh = engines_.fresh("postgresql");
        if (fresh.skip) QSKIP(qPrintable(fresh.reason));
        QVERIFY2(fresh.location, qPrintable(fresh.reason));
        for (const char* mode : {"require", "disable"}) {
            // Each mode works on its own copy of the location, under its own connection name.
            DatabaseLocation location = *fresh.location;
            location.sslmode = mode;
            SubjectDatabase db(QString("ssl-") + mode, location);
            const QString problem = db.open();
            if (location.sslmode == "disable")
                QCOMPARE(problem, QString());
            else
                QVERIFY2(problem.contains("SSL"), qPrintable(problem));
        }
    }

    // A relative SQLite path is resolved against the current directory, and url() writes the
    // absolute path back.
    void sqliteUrlNamesAnAbsoluteFile() {
        const std::optional<DatabaseLocation> location =
            parseDatabaseUrl("sqlite:clinic/VuziRO.db", nullptr);
        QVERIFY(location && !location->isServer());
        QCOMPARE(location->sqlitePath, QDir::current().absoluteFilePath("clinic/VuziRO.db"));
        QCOMPARE(location->url(), "sqlite:" + location->sqlitePath);
    }

    void unopenableDatabaseSaysWhy() {
        // A directory stands where the database file should be. Either opening or creating the
        // table may be the step that fails, so both messages are accepted.
        QVERIFY(QDir(dir_.path()).mkpath("folder.db"));  // a folder where the file should be
        SubjectDatabase db("broken", dir_.filePath("folder.db"));
        const QString error = db.open();
        QVERIFY2(error == "Failed to open VuziRO.db!" ||
                     error == "Failed to create user table in VuziRO.db!",
                 qPrintable(error));
        // After a failed open, reads return an empty list and writes return an error text.
        QVERIFY(db.listAll().isEmpty());
        QVERIFY(!db.insert(subject("A1", "x")).isEmpty());
    }

    // Only the years are subtracted: 2026 − 1990 gives 36 for 1 January, 15 July and 31 December
    // alike, and a birth in 2026 gives 0.
    void ageCountsYearsOnly_data() {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("age");
        QTest::newRow("mid-year birthday") << "1990-07-15" << 2026 << 36;
        QTest::newRow("first day") << "1990-01-01" << 2026 << 36;
        QTest::newRow("last day") << "1990-12-31" << 2026 << 36;
        QTest::newRow("born this year") << "2026-03-01" << 2026 << 0;
        QTest::newRow("this year")
            << "1990-07-15" << QDate::currentDate().year() << QDate::currentDate().year() - 1990;
    }
    void ageCountsYearsOnly() {
        QFETCH(QString, birthDate);
        QFETCH(int, year);
        QFETCH(int, age);
        QCOMPARE(subjectAge(birthDate, year), age);
    }

    void genderIsShownInChinese() {
        QCOMPARE(genderDisplayText("man"), QString("男"));
        QCOMPARE(genderDisplayText("woman"), QString("女"));
        // An empty gender also shows 女.
        QCOMPARE(genderDisplayText(""), QString("女"));
        // The avatar is looked up under Resources/images next to the executable and named after
        // the gender value, man.png for "man".
        QCOMPARE(subjectAvatarPath({"", "", "man", "", "", "", "", ""}),
                 QCoreApplication::applicationDirPath() + "/Resources/images/man.png");
    }

    void currentSubjectRoundTrip() {
        // The Resources subfolder does not exist in the fresh temporary directory, so the write
        // must create it.
        const QString ini = dir_.filePath("Resources/ConfigUserInfo.ini");
        // The code holds a quote, and the name holds a comma and double quotes, characters the INI
        // format must escape.
        const SubjectRecord chosen{"A'1", "张三, \"老\"", "man", "36", "180", "75", "右侧", "无"};
        QVERIFY(writeCurrentSubject(chosen, ini));
        const SubjectRecord read = readCurrentSubject(ini);
        QCOMPARE(read.uniqueCode, chosen.uniqueCode);
        QCOMPARE(read.name, chosen.name);
        QCOMPARE(read.gender, chosen.gender);
        QCOMPARE(read.age, chosen.age);
        QCOMPARE(read.height, chosen.height);
        QCOMPARE(read.weight, chosen.weight);
        QCOMPARE(read.dominantSide, chosen.dominantSide);
        QCOMPARE(read.affectedSide, chosen.affectedSide);

        // Reads the file directly, outside readCurrentSubject, to check the group currentUser, the
        // key names and the UTF-8 text.
        QSettings raw(ini, QSettings::IniFormat);
        raw.setIniCodec("UTF-8");
        QCOMPARE(raw.value("currentUser/userName").toString(), chosen.name);
        QCOMPARE(raw.value("currentUser/userUniqueIdentifier").toString(), chosen.uniqueCode);
        QCOMPARE(raw.value("currentUser/userYoushiCe").toString(), QString("右侧"));
        QCOMPARE(raw.value("currentUser/huance").toString(), QString("无"));
    }

    // Reading a missing file gives a record whose fields are all empty, and that empty gender
    // displays as 女.
    void missingCurrentSubjectFileReadsEmpty() {
        const SubjectRecord read = readCurrentSubject(dir_.filePath("absent/ConfigUserInfo.ini"));
        for (const QString& value : {read.uniqueCode, read.name, read.gender, read.age, read.height,
                                     read.weight, read.dominantSide, read.affectedSide})
            QVERIFY(value.isEmpty());
        QCOMPARE(genderDisplayText(read.gender), QString("女"));
    }

    void unwritableCurrentSubjectFileIsReported() {
        // Nothing can be created under /proc, so the write must report failure by returning false.
        QVERIFY(!writeCurrentSubject({}, "/proc/tessaly/ConfigUserInfo.ini"));
    }
};

// QTEST_GUILESS_MAIN creates only a core application; these tests create no windows.
QTEST_GUILESS_MAIN(SubjectStoreTest)
#include "subject_store_test.moc"
