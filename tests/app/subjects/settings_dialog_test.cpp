// The settings dialog on a temporary colour file: colours stored at once under their keys,
// the refresh signal, and the folder page with the data folder, port and database settings
// (stored without password, the connection test on each engine).
#include <QColorDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "AcquisitionSession.h"
#include "ActiveDatabase.h"
#include "AppConstants.h"
#include "ColorText.h"
#include "FontSubstitutions.h"
#include "ModalAnswer.h"
#include "SubjectDatabase.h"
#include "configDialog.h"
#include "engine_databases.h"
#include "forcePlateStaticDataAnalysis.h"
#include "test_folders.h"

namespace {

QPushButton* button(QWidget* dialog, const QString& name) {
    return dialog->findChild<QPushButton*>(name);
}

QString storedText(const QString& ini, const QString& key) {
    QSettings settings(ini, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    return value.userType() == QMetaType::QStringList ? value.toStringList().join(',')
                                                      : value.toString();
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString ini_;
    EngineDatabases engines_;

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() {
        ini_ = dir_.filePath(
            QString("Resources/ConfigColor-%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(ini_);
    }

    void freshInstallationShowsDefaults_data() {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("color");
        QTest::newRow("zone lines") << "tabA_btn_8AreaLine"
                                    << "colorSettings/eightAreaLine"
                                    << "255,0,0";
        QTest::newRow("left foot") << "tabA_btn_LeftFoot"
                                   << "colorSettings/leftFootPercent"
                                   << "105,148,205";
        QTest::newRow("right foot") << "tabA_btn_RightFoot"
                                    << "colorSettings/rightFootPercent"
                                    << "246,209,113";
    }
    void freshInstallationShowsDefaults() {
        QFETCH(QString, buttonName);
        QFETCH(QString, key);
        QFETCH(QString, color);
        configDialog dialog(nullptr, 0, ini_);
        QCOMPARE(dialog.findChild<QTabWidget*>("tabWidget")->currentIndex(), 0);
        QPushButton* b = button(&dialog, buttonName);
        QCOMPARE(b->property("CONFIG_PATH").toString(), key);
        QCOMPARE(colorToString(b->property("LASTEST_COLOR").value<QColor>()), color);
        QVERIFY(b->styleSheet().endsWith(";background-color:rgb(" + color + ");"));
        QVERIFY(!QFile::exists(ini_));  // defaults are never written
    }

    void storedColourIsShown() {
        {
            QSettings settings(ini_, QSettings::IniFormat);
            settings.setValue("colorSettings/leftFootPercent", "1,2,3");
            settings.setValue("colorSettings/rightFootPercent", "not a colour");
        }
        configDialog dialog(nullptr, 0, ini_);
        QCOMPARE(button(&dialog, "tabA_btn_LeftFoot")->property("LASTEST_COLOR").value<QColor>(),
                 QColor(1, 2, 3));
        QCOMPARE(button(&dialog, "tabA_btn_RightFoot")->property("LASTEST_COLOR").value<QColor>(),
                 QColor(246, 209, 113));
    }

    void chosenColourIsStoredAtOnce_data() { freshInstallationShowsDefaults_data(); }
    void chosenColourIsStoredAtOnce() {
        QFETCH(QString, buttonName);
        QFETCH(QString, key);
        configDialog dialog(nullptr, 0, ini_);
        dialog.show();
        QSignalSpy changed(&dialog, SIGNAL(updateColorSettings()));
        QString title;
        whenModal<QColorDialog>([&](QColorDialog* colors) {
            title = colors->windowTitle();
            colors->setCurrentColor(QColor(12, 34, 56));
            colors->accept();
        });
        QTest::mouseClick(button(&dialog, buttonName), Qt::LeftButton);
        QCOMPARE(title, QString("选择颜色"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storedText(ini_, key), QString("12,34,56"));
        QCOMPARE(QSettings(ini_, QSettings::IniFormat).allKeys().size(), 1);
        QPushButton* b = button(&dialog, buttonName);
        QCOMPARE(b->property("LASTEST_COLOR").value<QColor>(), QColor(12, 34, 56));
        QVERIFY(b->styleSheet().endsWith(";background-color:rgb(12,34,56);"));

        // "取消" does not undo a stored colour; the next dialog starts from it.
        QTest::mouseClick(button(&dialog, "pushButton_Cancel"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        configDialog next(nullptr, 0, ini_);
        QCOMPARE(button(&next, buttonName)->property("LASTEST_COLOR").value<QColor>(),
                 QColor(12, 34, 56));
    }

    void cancelledColourDialogChangesNothing() {
        configDialog dialog(nullptr, 0, ini_);
        dialog.show();
        QSignalSpy changed(&dialog, SIGNAL(updateColorSettings()));
        const QString before = button(&dialog, "tabA_btn_LeftFoot")->styleSheet();
        whenModal<QColorDialog>([](QColorDialog* colors) { colors->reject(); });
        QTest::mouseClick(button(&dialog, "tabA_btn_LeftFoot"), Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!QFile::exists(ini_));
        QCOMPARE(button(&dialog, "tabA_btn_LeftFoot")->styleSheet(), before);
    }

    void changeReachesTheStaticView() {
        const ColorOfPressMap scale;
        forcePlateStaticDataAnalysis staticView(scale);
        configDialog dialog(nullptr, 0, ini_, &staticView);
        // Disconnecting succeeds only for a connection that exists.
        QVERIFY(QObject::disconnect(&dialog, &configDialog::updateColorSettings, &staticView,
                                    &forcePlateStaticDataAnalysis::slotOnRefreshColorSettings));
    }

    void pathPageShowsTheUserFoldersAndThePort() {
        configDialog dialog(nullptr, 1, ini_);
        QCOMPARE(dialog.windowTitle(), QString("设置"));
        QCOMPARE(dialog.findChild<QTabWidget*>("tabWidget")->currentIndex(), 1);
        auto* store = dialog.findChild<QLineEdit*>("lineEdit_StorePath");
        auto* report = dialog.findChild<QLineEdit*>("lineEdit_ReportPath");
        auto* config = dialog.findChild<QLineEdit*>("lineEdit_ConfigPath");
        const QString xdgData = qEnvironmentVariable("XDG_DATA_HOME");
        QCOMPARE(store->text(), xdgData + "/tessaly");
        QCOMPARE(report->text(), xdgData + "/tessaly/reports");
        QCOMPARE(config->text(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/tessaly");
        QCOMPARE(dialog.findChild<QSpinBox*>("spinBox_Port")->value(), testPlatePort());
        QVERIFY(store->isReadOnly() && report->isReadOnly() && config->isReadOnly());
        QVERIFY(button(&dialog, "pushButton_SelectStorePath")->isEnabled());
        QVERIFY(!button(&dialog, "pushButton_ReportPath")->isEnabled());
    }

    void confirmNeedsAUsableDirectory() {
        configDialog dialog(nullptr, 1, ini_);
        dialog.show();
        dialog.findChild<QLineEdit*>("lineEdit_StorePath")->setText("/proc/tessaly/data");
        SeenBox seen;
        answerMessageBox(QMessageBox::Ok, &seen);
        QTest::mouseClick(button(&dialog, "pushButton_Confirmed"), Qt::LeftButton);
        QCOMPARE(seen.title, QString("出错啦"));
        QCOMPARE(seen.text, QString("当前文件夹路径无效，请重新输入！"));
        QVERIFY(dialog.isVisible());

        dialog.findChild<QLineEdit*>("lineEdit_StorePath")->setText("relative/data");
        answerMessageBox(QMessageBox::Ok, &seen);
        QTest::mouseClick(button(&dialog, "pushButton_Confirmed"), Qt::LeftButton);
        QCOMPARE(seen.text, QString("当前文件夹路径无效，请重新输入！"));
        QVERIFY(dialog.isVisible());

        // Unchanged: nothing is written.
        const QString programIni = app::applicationIniPath("Tessaly.ini");
        const QByteArray before = readAll(programIni);
        dialog.findChild<QLineEdit*>("lineEdit_StorePath")->setText(appFolders().data);
        QTest::mouseClick(button(&dialog, "pushButton_Confirmed"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(readAll(programIni), before);
    }

    void chosenDataFolderAndPortAreStored() {
        configDialog dialog(nullptr, 1, ini_);
        dialog.show();
        dialog.findChild<QLineEdit*>("lineEdit_StorePath")->setText(dir_.filePath("data"));
        dialog.findChild<QSpinBox*>("spinBox_Port")->setValue(10002);
        QTest::mouseClick(button(&dialog, "pushButton_Confirmed"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(QDir(dir_.filePath("data")).exists());
        const QSettings stored(app::applicationIniPath("Tessaly.ini"), QSettings::IniFormat);
        QCOMPARE(stored.value("storage/dataFolder").toString(), dir_.filePath("data"));
        QCOMPARE(stored.value("acquisition/port").toInt(), 10002);
        QCOMPARE(listenSettingsFromIni().port, 10002);
        QVERIFY(QFile(app::applicationIniPath("Tessaly.ini")).permissions() ==
                (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
    }

    // "数据库": a server's URL is stored as typed, an empty field goes back to the local file,
    // and a URL with a password is refused without storing anything.
    void databaseSettingIsStoredWithoutPassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // null: refused, nothing written
        QTest::newRow("server") << "postgresql://tessaly@db.clinic:5432/tessaly?sslmode=require"
                                << "postgresql://tessaly@db.clinic:5432/tessaly?sslmode=require";
        QTest::newRow("local file again") << ""
                                          << "";
        QTest::newRow("password") << "postgresql://tessaly:geheim@db.clinic/tessaly" << QString();
        QTest::newRow("malformed") << "db.clinic/tessaly" << QString();
    }
    void databaseSettingIsStoredWithoutPassword() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const QString programIni = app::applicationIniPath(kProgramIni);
        {
            QSettings ini(programIni, QSettings::IniFormat);
            ini.setValue(kDatabaseUrlKey, "postgresql://old@server/db");
        }
        const QByteArray before = readAll(programIni);
        configDialog dialog(nullptr, 1, ini_);
        dialog.show();
        auto* url = dialog.findChild<QLineEdit*>("lineEdit_DatabaseUrl");
        QCOMPARE(url->text(), QString("postgresql://old@server/db"));
        url->setText(typed);
        SeenBox seen;
        if (stored.isNull()) answerMessageBox(QMessageBox::Ok, &seen);
        QTest::mouseClick(button(&dialog, "pushButton_Confirmed"), Qt::LeftButton);
        if (stored.isNull()) {
            QVERIFY2(seen.text.startsWith("数据库地址无效，未保存"), qPrintable(seen.text));
            QVERIFY(dialog.isVisible());
            QCOMPARE(readAll(programIni), before);
            return;
        }
        QVERIFY(!dialog.isVisible());
        QCOMPARE(storedDatabaseUrl(programIni), stored);
        QVERIFY(!readAll(programIni).contains("geheim"));
    }

    // "测试连接" connects without changing anything and says what it found.
    void connectionTestSaysWhatItFound_data() { addEngineRows(); }
    void connectionTestSaysWhatItFound() {
        FRESH_DATABASE(engines_, location);
        if (!location.isServer()) {
            SubjectDatabase db("made", location);
            QCOMPARE(db.open(), QString());
        }
        configDialog dialog(nullptr, 1, ini_);
        auto* status = dialog.findChild<QLabel*>("label_DatabaseStatus");
        dialog.findChild<QLineEdit*>("lineEdit_DatabaseUrl")->setText(location.url());
        QTest::mouseClick(button(&dialog, "pushButton_TestDatabase"), Qt::LeftButton);
        QCOMPARE(status->text(), location.isServer()
                                     ? QString("连接成功：数据库为空，首次启动时将创建表。")
                                     : QString("连接成功：架构版本 3（本程序 3）。"));
        if (location.isServer()) {
            if (const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
                !folder.isEmpty()) {
                dialog.show();
                dialog.grab().save(folder + "/settings-database.png");
            }
            // Nothing was created by the test; a server that is not there is told.
            QVERIFY(QSqlDatabase::connectionNames().isEmpty());
            dialog.findChild<QLineEdit*>("lineEdit_DatabaseUrl")
                ->setText("postgresql://tessaly@127.0.0.1:1/none");
            QTest::mouseClick(button(&dialog, "pushButton_TestDatabase"), Qt::LeftButton);
            QVERIFY2(status->text().startsWith("连接失败："), qPrintable(status->text()));
        }
    }
};

QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
