// Two workstations on one PostgreSQL server (started by the test): this process is the program
// with its real main window and dialogs, clinic_peer the other workstation in user folders of
// its own. A subject added there appears in the open chooser here within 2 s, names intact; a
// save over the other workstation's change is refused with that change named; its recordings
// are listed here, marked unreachable; a server down at start offers the read-only local copy
// or quitting; a server lost mid-session refuses writes visibly and takes them again once back.
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "ActiveDatabase.h"
#include "AppConstants.h"
#include "ColorScale.h"
#include "DatabaseStartup.h"
#include "DatabaseTransfer.h"
#include "DatabaseWatcher.h"
#include "FontSubstitutions.h"
#include "GaitAddUser.h"
#include "GaitChoseUser.h"
#include "MeasurementTable.h"
#include "ModalAnswer.h"
#include "RecordingRows.h"
#include "SubjectDatabase.h"
#include "forcePlateDataFilesRecord.h"
#include "forcePlateUILib.h"
#include "throwaway_postgres.h"
#include "window_on_screen.h"

namespace {

constexpr int kLiveRefreshMs = 2000;

void storeDatabaseUrl(const QString& iniPath, const QString& url) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(kDatabaseUrlKey, url);
}

// The first row of the table whose first column is code, or -1.
int rowOf(const QTableWidget* table, const QString& code) {
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0) && table->item(row, 0)->text() == code) return row;
    return -1;
}

// Waits (processing events) until done or timeoutMs passed; the time it took, or -1.
qint64 msUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return clock.elapsed();
}

}  // namespace

class ClinicNetworkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ThrowawayPostgres> server_;
    QTemporaryDir peerFolders_;
    ColorOfPressMap scale_;
    forcePlateUILib* window_ = nullptr;

    QString programIni() const { return app::applicationIniPath(kProgramIni); }

    // Runs clinic_peer with arguments as the other workstation; its exit status.
    int peer(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", peerFolders_.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", peerFolders_.filePath("config"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(CLINIC_PEER, arguments);
        if (!process.waitForFinished(30000)) return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    DatabaseWatcher* watcher() const { return window_->findChild<DatabaseWatcher*>(); }

private slots:
    void initTestCase() {
        server_ = std::make_unique<ThrowawayPostgres>();
        if (server_->packageMissing()) QSKIP(qPrintable(server_->problem()));
        QVERIFY2(server_->started(), qPrintable(server_->problem()));
        QVERIFY2(server_->createDatabase("clinic"), qPrintable(server_->problem()));
        storeDatabaseUrl(programIni(), server_->url("clinic"));
        QVERIFY(QDir().mkpath(peerFolders_.filePath("config/tessaly")));
        storeDatabaseUrl(peerFolders_.filePath("config/tessaly/Tessaly.ini"),
                         server_->url("clinic"));

        // As the program starts: connected and migrated, then the window.
        const std::optional<DatabaseLocation> database = connectDatabaseAtStart();
        QVERIFY(database && database->isServer() && !database->readOnly);
        setActiveDatabase(*database);
        installFontSubstitutions();
        scale_ = loadProgramColorScale();
        window_ = new forcePlateUILib(scale_);
        QTRY_VERIFY(window_->views().dataFiles != nullptr);
        SubjectDatabase db("setup");
        QCOMPARE(db.open(), QString());
        QCOMPARE(db.insert({"P1", "王'五", "man", "1990-07-15", "178", "72", "右侧", "无"}),
                 QString());
    }

    void cleanupTestCase() {
        delete window_;
        // Never a local file in the server's place.
        QVERIFY(!QFile::exists(app::subjectDatabase()));
    }

    // The other workstation adds a subject while the chooser is open here.
    void subjectAddedElsewhereAppearsInOpenChooser_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "P2"
                               << "李四";
        QTest::newRow("quotes and SQL") << "P3'; DROP TABLE \"user\";--"
                                        << "O'Brien \"x\"); DELETE FROM measurement;--";
        QTest::newRow("backslashes") << "P4\\"
                                     << "C:\\temp\\ \\' \\\\";
        QTest::newRow("chinese and emoji") << "患者😀5"
                                           << "张三 👣🦶🏽「测试」";
    }
    void subjectAddedElsewhereAppearsInOpenChooser() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        int peerStatus = -2;
        qint64 shownAfterMs = -1;
        QString shownName;
        whenModal<GaitChoseUser>([&](GaitChoseUser* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("tableWidgetChoseUser");
            peerStatus = peer({"add", code, name});
            shownAfterMs = msUntil([&] { return rowOf(table, code) >= 0; }, kLiveRefreshMs);
            if (shownAfterMs >= 0) shownName = table->item(rowOf(table, code), 1)->text();
            dialog->reject();
        });
        QTest::mouseClick(window_->findChild<QPushButton*>("pushButtonChoseUser"), Qt::LeftButton);
        QCOMPARE(peerStatus, 0);
        QVERIFY2(shownAfterMs >= 0, "the subject did not appear within 2 s");
        QCOMPARE(shownName, name);
        SubjectDatabase db("check");
        QCOMPARE(db.open(), QString());
        QCOMPARE(db.find(code)->name, name);
    }

    // A change arriving while a dialog opened from a row is up waits for it to close: the
    // row's button, whose click runs that dialog, must stay; then the list catches up.
    void reloadWaitsForADialogOpenedFromARow() {
        bool listedWhileEditing = true;
        qint64 shownAfterMs = -1;
        whenModal<GaitChoseUser>([&](GaitChoseUser* chooser) {
            auto* table = chooser->findChild<QTableWidget*>("tableWidgetChoseUser");
            QPointer<QWidget> modify = table->cellWidget(rowOf(table, "P1"), 8);
            whenModal<GaitAddUser>([&](GaitAddUser* editor) {
                QCOMPARE(peer({"add", "P7", "周七"}), 0);
                QTest::qWait(600);  // the notice has arrived meanwhile
                listedWhileEditing = rowOf(table, "P7") >= 0 || modify.isNull();
                editor->reject();
            });
            static_cast<QPushButton*>(modify.data())->click();
            shownAfterMs = msUntil([&] { return rowOf(table, "P7") >= 0; }, kLiveRefreshMs);
            chooser->reject();
        });
        QTest::mouseClick(window_->findChild<QPushButton*>("pushButtonChoseUser"), Qt::LeftButton);
        QVERIFY(!listedWhileEditing);
        QVERIFY2(shownAfterMs >= 0, "the subject did not appear within 2 s of the editor closing");
    }

    // Editing here while the other workstation changed the weight: the save is refused, names
    // the change and keeps what was typed here.
    void saveOverAnotherWorkstationsChangeIsRefused() {
        GaitAddUser dialog;
        dialog.loadSubjectForEdit("P1");
        dialog.show();
        QCOMPARE(peer({"set-weight", "P1", "80"}), 0);
        dialog.findChild<QLineEdit*>("nameUserInfo")->setText("王五六");
        SeenBox seen;
        answerMessageBox(QMessageBox::Ok, &seen, [] {
            saveWindowScreenshot(QApplication::activeModalWidget(), "save-refused");
        });
        dialog.findChild<QPushButton*>("registerGaitAddUser")->click();
        QVERIFY2(seen.text.contains(kChangedElsewhere), qPrintable(seen.text));
        QVERIFY2(seen.text.contains("体重：72 → 80"), qPrintable(seen.text));
        QVERIFY(dialog.isVisible() && dialog.result() != QDialog::Accepted);
        QCOMPARE(dialog.findChild<QLineEdit*>("nameUserInfo")->text(), QString("王五六"));
        SubjectDatabase db("check");
        QCOMPARE(db.open(), QString());
        QCOMPARE(db.find("P1")->weight, QString("80"));
        QCOMPARE(db.find("P1")->name, QString("王'五"));
    }

    // Another workstation's recording: its row is listed here at once, its file unreachable.
    void otherWorkstationsRecordingIsListedUnreachable() {
        auto* tree = window_->views().dataFiles->findChild<QTreeWidget*>("treeWidget");
        auto listed = [tree]() -> QString {
            for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                const QString headline = tree->topLevelItem(row)->data(2, kHeadlineRole).toString();
                if (headline.startsWith("P1 ")) return headline;
            }
            return QString();
        };
        QCOMPARE(peer({"add-row", "room2/20261210_090000000P1_1A2B3C3E.raw", "P1", "诊室二"}), 0);
        QVERIFY2(msUntil([&] { return !listed().isEmpty(); }, kLiveRefreshMs) >= 0,
                 "the row did not appear within 2 s");
        QVERIFY2(listed().contains("文件不可达"), qPrintable(listed()));

        // Deleting it here is refused: the other workstation's row stays on the server.
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            if (tree->topLevelItem(row)->data(2, kHeadlineRole).toString().startsWith("P1 "))
                tree->setCurrentItem(tree->topLevelItem(row));
        SeenBox seen;
        answerMessageBox(QMessageBox::Ok, &seen);
        window_->views().dataFiles->findChild<QAction*>("deleteAction")->trigger();
        QVERIFY2(seen.text.contains("文件不可达"), qPrintable(seen.text));
        SubjectDatabase server("unreachable-check", activeDatabase());
        QCOMPARE(server.openReadOnly(), QString());
        QCOMPARE(MeasurementTable(server.connectionName()).ofSubject("P1").size(), std::size_t(1));
        QVERIFY(!listed().isEmpty());
    }

    // The server down at start: the read-only local copy, or quitting when there is none.
    void unreachableServerAtStart() {
        QCOMPARE(refreshLocalCopy(activeDatabase(), serverCopyPath()), QString());
        QCOMPARE(QFile::permissions(serverCopyPath()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        storeDatabaseUrl(programIni(), "postgresql://tessaly@127.0.0.1:1/clinic");

        SeenBox seen;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            saveWindowScreenshot(box, "server-unreachable");
            seen.text = box->text() + "\n" + box->informativeText();
            for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "只读打开本地副本") b->click();
        });
        const std::optional<DatabaseLocation> copy = connectDatabaseAtStart();
        QVERIFY2(seen.text.contains("无法连接数据库服务器"), qPrintable(seen.text));
        QCOMPARE(seen.buttons, (QStringList{"只读打开本地副本", "退出"}));
        QVERIFY(copy && copy->readOnly && copy->sqlitePath == serverCopyPath());
        {
            forcePlateUILib readOnlyWindow(scale_, {}, *copy);
            QVERIFY(readOnlyWindow.windowTitle().contains("只读"));
        }
        const DatabaseLocation server = activeDatabase();
        setActiveDatabase(*copy);
        {
            SubjectRecord chosen;
            GaitChoseUser chooser(&chosen);
            auto* table = chooser.findChild<QTableWidget*>("tableWidgetChoseUser");
            QVERIFY(rowOf(table, "P1") >= 0);
            QVERIFY(!chooser.findChild<QPushButton*>("pushButtonAdd")->isEnabled());
            QVERIFY(!table->cellWidget(rowOf(table, "P1"), 8)->isEnabled());  // 修改
            chooser.show();
            saveWindowScreenshot(&chooser, "chooser-read-only");
        }
        {
            // A recording's file is neither deleted nor renamed: its row could not follow.
            const QString kept = app::dataDirectory() + "kept.raw";
            QVERIFY(QDir().mkpath(app::dataDirectory()));
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a recording") > 0);
            file.close();
            forcePlateDataFilesRecord* browser = window_->views().dataFiles;
            browser->onRefreshList();
            auto* tree = browser->findChild<QTreeWidget*>("treeWidget");
            const QList<QTreeWidgetItem*> items = tree->findItems("kept", Qt::MatchExactly, 2);
            QCOMPARE(items.size(), 1);
            tree->setCurrentItem(items.first());
            for (auto action : {&forcePlateDataFilesRecord::onDeleteAnimat,
                                &forcePlateDataFilesRecord::onRenameAnimation}) {
                SeenBox told;
                answerMessageBox(QMessageBox::Ok, &told);
                (browser->*action)();
                QVERIFY2(told.text.startsWith("只读"), qPrintable(told.text));
                QVERIFY(QFile::exists(kept));
            }
        }
        setActiveDatabase(server);

        QVERIFY(QFile::remove(serverCopyPath()));
        seen = {};
        answerMessageBox(QMessageBox::Ok, &seen);  // a box with only "退出"
        QVERIFY(!connectDatabaseAtStart());
        QCOMPARE(seen.buttons, QStringList{"退出"});
        storeDatabaseUrl(programIni(), server_->url("clinic"));
    }

    // The server goes away mid-session: the save is refused with the reason and the dialog
    // keeps what was typed; once the server is back the same click stores it. Last: it stops
    // the server.
    void serverLostMidSession() {
        QSignalSpy connection(watcher(), &DatabaseWatcher::connectionChanged);
        GaitAddUser dialog;
        dialog.show();
        dialog.findChild<QLineEdit*>("binglihao")->setText("P9");
        dialog.findChild<QLineEdit*>("nameUserInfo")->setText("赵六");
        dialog.findChild<QLineEdit*>("weightUserInfo")->setText("61");
        dialog.findChild<QLineEdit*>("heightUserInfo")->setText("170");
        QVERIFY(server_->stop());

        SeenBox refused;
        answerMessageBox(QMessageBox::Ok, &refused);
        dialog.findChild<QPushButton*>("registerGaitAddUser")->click();
        QVERIFY2(refused.text.startsWith("用户信息录入失败："), qPrintable(refused.text));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLineEdit*>("nameUserInfo")->text(), QString("赵六"));
        QTRY_VERIFY_WITH_TIMEOUT(!connection.isEmpty() && !connection.last()[0].toBool(), 15000);
        QVERIFY(window_->statusBar()->currentMessage().contains("连接中断"));

        QVERIFY2(server_->start(), qPrintable(server_->problem()));
        SeenBox stored;
        answerMessageBox(QMessageBox::Ok, &stored);
        dialog.findChild<QPushButton*>("registerGaitAddUser")->click();
        QCOMPARE(stored.text, QString("用户信息录入完毕!"));
        QTRY_VERIFY_WITH_TIMEOUT(connection.last()[0].toBool(), 15000);
        SubjectDatabase db("check");
        QCOMPARE(db.open(), QString());
        QCOMPARE(db.find("P9")->name, QString("赵六"));
        QCOMPARE(db.find("P1")->weight, QString("80"));  // nothing earlier lost
    }
};

QTEST_MAIN(ClinicNetworkTest)
#include "clinic_network_test.moc"
