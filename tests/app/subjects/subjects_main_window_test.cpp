// The subject buttons, the settings entries and the frequency entry of the real main window;
// the frequency commands reach the plate emulator and change its measured frame rate.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "CollectFrequencySetting.h"
#include "ColorScale.h"
#include "CurrentSubjectFile.h"
#include "DeviceManagement.h"
#include "FontSubstitutions.h"
#include "GaitAddUser.h"
#include "GaitChoseUser.h"
#include "ModalAnswer.h"
#include "SubjectDatabase.h"
#include "configDialog.h"
#include "forcePlateUILib.h"
#include "test_folders.h"

// One main window is shared by every test function, and Qt Test runs them in declaration order.
// cancelledChoiceChangesNothing needs the current-subject file and the name label that
// confirmedChoiceIsShownAndKept leaves behind.
class SubjectsMainWindowTest : public QObject {
    Q_OBJECT
    ColorOfPressMap scale_;
    // Built once in initTestCase, after the fonts and colour scale are in place.
    forcePlateUILib* window_ = nullptr;
    // Set only by sixtyHertzReachesThePlate; cleanupTestCase stops the emulator when it was
    // started.
    std::unique_ptr<QProcess> sim_;

    QString label(const char* name) const { return window_->findChild<QLabel*>(name)->text(); }
    QAction* action(const char* name) const { return window_->findChild<QAction*>(name); }

    // Opens the choose dialog from the main window, clicks its first row, then the button.
    void chooseFirstRowThen(const char* buttonName) {
        // The handler is armed before the click on the last line, because that click is what opens
        // the modal dialog.
        whenModal<GaitChoseUser>([buttonName](GaitChoseUser* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("tableWidgetChoseUser");
            // Clicks the centre of row 0, column 1 inside the viewport, as a user would, so the
            // table's own selection handling runs.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualItemRect(table->item(0, 1)).center());
            dialog->findChild<QPushButton*>(buttonName)->click();
        });
        // The main window's choose button opens the dialog; in these tests buttonName is
        // pushButtonOK or pushButtonClose.
        QTest::mouseClick(window_->findChild<QPushButton*>("pushButtonChoseUser"), Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        installFontSubstitutions();
        scale_ = loadProgramColorScale();
        window_ = new forcePlateUILib(scale_);
        // Polls while events are processed, up to the default 5 s, until the device panel has been
        // created.
        QTRY_VERIFY(window_->views().deviceManagement != nullptr);
        SubjectDatabase db("setup");
        QCOMPARE(db.open(), QString());
        // Subject P1 with a birth year of 1990, the raw gender "man" and a name containing an
        // apostrophe. Later tests compare these values verbatim; an empty string from insert means
        // success.
        QCOMPARE(db.insert({"P1", "王'五", "man", "1990-07-15", "178", "72", "右侧", "无"}),
                 QString());
    }

    void cleanupTestCase() {
        if (sim_) {
            // Gives the emulator up to 3 s to exit after terminate().
            sim_->terminate();
            sim_->waitForFinished(3000);
        }
    }

    void confirmedChoiceIsShownAndKept() {
        chooseFirstRowThen("pushButtonOK");
        // Expected age is the difference of years only, so it ignores whether the birthday has
        // passed this year.
        const QString age = QString::number(QDate::currentDate().year() - 1990);
        QCOMPARE(label("labelName"), QString("王'五"));
        // The stored value "man" is shown as 男, while the ini file keeps "man" (checked below).
        QCOMPARE(label("labelSex"), QString("男"));
        QCOMPARE(label("labelAge"), age + " 岁");
        QCOMPARE(label("labelHeight"), QString("178 cm"));
        QCOMPARE(label("labelWeight"), QString("72 kg"));
        QCOMPARE(window_->currentSubjectName(), QString("王'五"));
        // The confirmed choice must be written to the current-subject ini file, with the age
        // stored without the " 岁" suffix.
        const SubjectRecord kept = readCurrentSubject(currentSubjectIniPath());
        QCOMPARE(kept.uniqueCode, QString("P1"));
        QCOMPARE(kept.name, QString("王'五"));
        QCOMPARE(kept.gender, QString("man"));
        QCOMPARE(kept.age, age);
        QCOMPARE(kept.dominantSide, QString("右侧"));
        QCOMPARE(kept.affectedSide, QString("无"));
    }

    void cancelledChoiceChangesNothing() {
        // Takes a byte copy of the file the previous test wrote, to compare after the dialog is
        // closed with Close.
        QFile before(currentSubjectIniPath());
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray content = before.readAll();
        before.close();
        chooseFirstRowThen("pushButtonClose");
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), content);
        // The label still shows the subject confirmed in the previous test.
        QCOMPARE(label("labelName"), QString("王'五"));
    }

    void addButtonOpensTheAddDialog() {
        QString title;
        whenModal<GaitAddUser>([&](GaitAddUser* dialog) {
            title = dialog->windowTitle();
            // Rejecting ends the modal dialog so the click below can return and the title can be
            // compared.
            dialog->reject();
        });
        QTest::mouseClick(window_->findChild<QPushButton*>("GaitPushButtonAddUser"),
                          Qt::LeftButton);
        QCOMPARE(title, QString("添加用户"));
    }

    void settingsEntriesOpenTheirPage_data() {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<int>("page");
        // Each row maps a settings action to the tab index the config dialog must open on.
        QTest::newRow("colours") << "action_ColorSettings" << 0;
        QTest::newRow("directories") << "action_DirectorySettings" << 1;
    }
    void settingsEntriesOpenTheirPage() {
        QFETCH(QString, actionName);
        QFETCH(int, page);
        // Stays -1 if no config dialog appears, so the comparison fails.
        int shown = -1;
        whenModal<configDialog>([&](configDialog* dialog) {
            shown = dialog->findChild<QTabWidget*>("tabWidget")->currentIndex();
            dialog->reject();
        });
        action(qPrintable(actionName))->trigger();
        QCOMPARE(shown, page);
    }

    void sixtyHertzReachesThePlate() {
        sim_ = std::make_unique<QProcess>();
        // The emulator streams at 100 Hz on the test port, so the program has a known starting
        // rate to measure.
        sim_->start(PLATE_SIM_PATH, {"--rate", "100", "--port", QString::number(testPlatePort())});
        QVERIFY(sim_->waitForStarted());
        DeviceManagement* panel = window_->views().deviceManagement;
        window_->mainTabs()->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(
            (panel->onPB_refreshDevice_clicked(), !panel->knownDevices().isEmpty()), 5000);
        const QString serial = panel->knownDevices().first().first;
        // The rate comes from deviceInfo under "<serial>_frequency"; a missing entry converts to
        // 0, far from any target.
        auto rate = [&] { return int(panel->deviceInfo().value(serial + "_frequency").toUInt()); };
        // Waits up to 10 s for the measured rate to settle within ±5 Hz of 100.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(rate() - 100) <= 5, 10000);

        QString preselected;
        whenModal<CollectFrequencySetting>([&](CollectFrequencySetting* dialog) {
            auto* frequencies = dialog->findChild<QComboBox*>("comboBox_Frequencies");
            preselected = frequencies->currentText();
            frequencies->setCurrentText("60");
            // Armed before the OK click, so a message box raised after that click is answered with
            // Ok.
            answerMessageBox(QMessageBox::Ok);
            dialog->findChild<QPushButton*>("okButton")->click();
        });
        action("action_CollectFrequency")->trigger();
        // The dialog must offer the rate the plate is currently streaming at.
        QCOMPARE(preselected, QString("100"));
        // The measured rate must follow the command to within ±3 Hz of 60 before 15 s pass.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(rate() - 60) <= 3, 15000);
    }
};

QTEST_MAIN(SubjectsMainWindowTest)
#include "subjects_main_window_test.moc"
