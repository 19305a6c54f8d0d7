// The whole clinical flow in the real program with a real plate-sim: add and choose a subject,
// record five seconds with the record button, open the new recording from the data browser,
// check the shown figures against tessaly-cli, publish from both analysis views, read the
// reports' text, find them in the report browser and open one in the viewer, and compare with
// the report tessaly-cli writes headless for the same recording.
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "AppConstants.h"
#include "ColorScale.h"
#include "CurrentSubjectFile.h"
#include "DataReportsFiles.h"
#include "DataRepots.h"
#include "DeviceManagement.h"
#include "FontSubstitutions.h"
#include "ForcePlateStaticTest.h"
#include "GaitAddUser.h"
#include "GaitChoseUser.h"
#include "ModalAnswer.h"
#include "dataAnalysis.h"
#include "forcePlateDataFilesRecord.h"
#include "forcePlateStaticDataAnalysis.h"
#include "forcePlateUILib.h"
#include "pdf_text.h"
#include "test_folders.h"
#include "timeLine.h"

namespace {

// The code is exactly eight characters, so the add dialog keeps it whole and it can be compared
// verbatim with the subject file and with the report's first page.
const char* const kCode = "GL260042";  // the add dialog takes eight characters
const char* const kName = "周 '若' 兰";
// The comment mixes a CRLF and a bare LF break; the fifth report page is expected to show the
// three lines joined by single spaces, so both kinds of break must end up the same.
const char* const kComment = "站立平稳。\r\n建议三个月后复查\n右足跟部";

// Looks up a descendant by object name and ends the whole run with qFatal when it is absent, so a
// renamed widget stops the test at once instead of surfacing later as a null dereference.
template <typename T>
T* child(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(name);
    if (!found) qFatal("no child %s", name);
    return found;
}

// Runs the command-line tool's analyze mode with JSON output; a run that takes over sixty seconds
// or exits nonzero yields an empty object, as does output that is not a JSON object, and callers
// test for that with isEmpty.
QJsonObject analyzeWithCli(const QString& recording) {
    QProcess cli;
    cli.start(TESSALY_CLI_PATH, {"analyze", recording, "--json"});
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0) return {};
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

// Every page's text without the report time, which differs between two publishings.
QStringList pagesWithoutTime(const QString& pdf) {
    QStringList pages;
    // Pages are numbered from 1 to pdfPageCount; on each page every match of the full
    // date-and-time pattern is removed, so two reports of one recording compare equal page for
    // page.
    for (int page = 1; page <= pdfPageCount(pdf); ++page)
        pages << pdfPageText(pdf, page).remove(
            QRegularExpression("\\d{4}年\\d{2}月\\d{2}日 \\d{2}时\\d{2}分\\d{2}秒"));
    return pages;
}

}  // namespace

// Qt Test runs the private slots in declaration order, and they share state through the members:
// recordFiveSeconds sets recording_, opening it sets cacheFolder_, the balance publish sets
// publishedReport_, and later slots begin by checking these are set.
class ClinicalFlowTest : public QObject {
    Q_OBJECT
    QTemporaryDir workDir_;
    QString startDir_;
    // Held as a member so cleanupTestCase can still stop the simulator when recordFiveSeconds
    // fails before its own terminate.
    std::unique_ptr<QProcess> sim_;
    ColorOfPressMap scale_;
    // Created once in initTestCase; every helper reaches the views through it.
    forcePlateUILib* window_ = nullptr;
    // The path read from column 4 of the data browser; the later analysis, publishing and headless
    // checks all use it.
    QString recording_;
    QString cacheFolder_;
    // The first report, published from the balance view; the static view's report and the headless
    // one are compared against its text.
    QString publishedReport_;

    QTabWidget* tabs() const { return window_->mainTabs(); }
    QTreeWidget* dataList() const {
        return child<QTreeWidget>(window_->views().dataFiles, "treeWidget");
    }
    DataReportsFiles* reportBrowser() const { return window_->findChild<DataReportsFiles*>(); }
    QTreeWidget* reportList() const { return child<QTreeWidget>(reportBrowser(), "treeWidget"); }
    QString workPath(const QString& name) const {
        return QDir(workDir_.path()).absoluteFilePath(name);
    }
    QStringList reportsOnDisk() const {
        // Only the count of this name-sorted list is used, to prove a click added exactly one
        // file.
        return QDir(app::reportDirectory()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }

    // Clicks a publish button; returns the path of the one new report it shows.
    QString publishWith(QPushButton* button) {
        // The snapshot has to be taken before the click, because the file count after it is
        // compared with this one.
        const QStringList before = reportsOnDisk();
        QSignalSpy shown(window_->views().reportViewer, &DataRepots::reportDisplayed);
        QTest::mouseClick(button, Qt::LeftButton);
        // The spy is read right after the click without waiting, so the report has to be shown
        // before mouseClick returns; zero or several emissions give an empty path.
        if (shown.size() != 1) return QString();
        const QStringList after = reportsOnDisk();
        if (after.size() != before.size() + 1) return QString();
        // The signal's first argument is the report path; for example, one file before and two
        // after returns that path, while two before and two after returns empty.
        return shown[0][0].toString();
    }

private slots:
    void initTestCase() {
        // Done before the window is built.
        installFontSubstitutions();
        startDir_ = QDir::currentPath();
        // The working directory is switched before the window exists and is restored in
        // cleanupTestCase.
        QVERIFY(QDir::setCurrent(workDir_.path()));
        scale_ = loadProgramColorScale();
        window_ = new forcePlateUILib(scale_);
        window_->resize(1600, 1000);
        window_->show();
        // Polls with QTRY's default five-second limit until the window has created the report
        // viewer and the data browser.
        QTRY_VERIFY(window_->views().reportViewer != nullptr && window_->views().dataFiles);
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

    void cleanupTestCase() {
        if (sim_) {
            sim_->terminate();
            sim_->waitForFinished(3000);
        }
        // The cache folder is only known once the recording has been opened, so this is skipped
        // when that slot did not get that far.
        if (!cacheFolder_.isEmpty()) QDir(cacheFolder_).removeRecursively();
        QDir::setCurrent(startDir_);
    }

    void addAndChooseSubject() {
        // Receives the text of the message box that answerMessageBox accepts.
        SeenBox added;
        // The dialog handler is registered before the click that opens the dialog, and it fills
        // every field before pressing register.
        whenModal<GaitAddUser>([&added](GaitAddUser* dialog) {
            child<QLineEdit>(dialog, "binglihao")->setText(kCode);
            child<QLineEdit>(dialog, "nameUserInfo")->setText(QString::fromUtf8(kName));
            child<QRadioButton>(dialog, "radioButton_woman")->setChecked(true);
            child<QDateEdit>(dialog, "dateEditUserInfo")->setDate(QDate(1981, 3, 9));
            child<QLineEdit>(dialog, "heightUserInfo")->setText("164");
            child<QLineEdit>(dialog, "weightUserInfo")->setText("58.5");
            // Set up before the register click so the confirmation box raised by registering gets
            // answered with Ok and its text is recorded.
            answerMessageBox(QMessageBox::Ok, &added);
            child<QPushButton>(dialog, "registerGaitAddUser")->click();
        });
        QTest::mouseClick(child<QPushButton>(window_, "GaitPushButtonAddUser"), Qt::LeftButton);
        QCOMPARE(added.text, QString("用户信息录入完毕!"));

        whenModal<GaitChoseUser>([](GaitChoseUser* dialog) {
            auto* table = child<QTableWidget>(dialog, "tableWidgetChoseUser");
            // The workspace is fresh, so the subject just added must be the only row.
            QCOMPARE(table->rowCount(), 1);
            // Clicks the centre of row 0, column 1 on the viewport, selecting the row the way a
            // user would before OK.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualItemRect(table->item(0, 1)).center());
            child<QPushButton>(dialog, "pushButtonOK")->click();
        });
        QTest::mouseClick(child<QPushButton>(window_, "pushButtonChoseUser"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(window_, "labelName")->text(), QString::fromUtf8(kName));
        // The choice is checked both on screen and in the current-subject INI file the program
        // persists.
        QCOMPARE(readCurrentSubject(currentSubjectIniPath()).uniqueCode, QString(kCode));
    }

    void recordFiveSeconds() {
        sim_ = std::make_unique<QProcess>();
        // The simulator streams at rate 100 on the test port the program is expected to connect
        // to.
        sim_->start(PLATE_SIM_PATH, {"--rate", "100", "--port", QString::number(testPlatePort())});
        QVERIFY(sim_->waitForStarted());
        DeviceManagement* panel = window_->views().deviceManagement;
        // The comma operator runs a refresh on every poll, so devices are rescanned until the
        // simulator appears or five seconds pass.
        QTRY_VERIFY_WITH_TIMEOUT(
            (panel->onPB_refreshDevice_clicked(), !panel->knownDevices().isEmpty()), 5000);
        tabs()->setCurrentIndex(0);
        auto* time = child<QComboBox>(window_->views().realTime, "comboBoxMeasureTime");
        time->setCurrentText("5");
        // On a non-editable combo box setCurrentText only takes effect when such an item exists,
        // so this proves "5" is an offered duration.
        QCOMPARE(time->currentText(), QString("5"));
        auto* record = child<QToolButton>(window_->views().timeline, "_recordBtn_2");
        QTest::mouseClick(record, Qt::LeftButton);
        // Clicking record must open the recording synchronously.
        QVERIFY(panel->hasOpenRecording());
        // Allows twelve seconds, more than twice the five-second measurement, for the recording to
        // close and the button to uncheck on its own.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->hasOpenRecording() && !record->isChecked(), 12000);
        sim_->terminate();
        sim_->waitForFinished(3000);

        // The new recording is listed at once.
        QCOMPARE(dataList()->topLevelItemCount(), 1);
        recording_ = dataList()->topLevelItem(0)->text(4);
        QVERIFY(recording_.startsWith(app::dataDirectory()));
        // A nearly empty or truncated file stays below this bound and fails here.
        QVERIFY(QFileInfo(recording_).size() > 27 + 300 * 5000);
    }

    void openShowsTheFiguresOfTheCommandLine() {
        QVERIFY(!recording_.isEmpty());
        // The item is selected before the browser's open slot is called directly, since that slot
        // acts on the current item.
        dataList()->setCurrentItem(dataList()->topLevelItem(0));
        window_->views().dataFiles->onOpenAnimation();
        cacheFolder_ = QString::fromStdString(window_->views().dataFiles->cacheFolder());
        // Opening a recording switches to tab 2 and fills the static analysis image.
        QCOMPARE(tabs()->currentIndex(), 2);
        QVERIFY(!window_->views().staticAnalysis->analysisImage().isNull());

        const QJsonObject cli = analyzeWithCli(recording_);
        QVERIFY(!cli.isEmpty());
        // The frame count and the chosen frame must match the CLI's before any per-foot value can
        // match.
        QCOMPARE(cli["frames"].toInt(), window_->views().balance->frameCount());
        const StaticAnalysis& shown = window_->views().staticAnalysis->analysis();
        const QJsonObject statics = cli["static"].toObject();
        QCOMPARE(statics["chosenFrame"].toInt(), shown.grids.chosenFrame);
        // Each entry pairs the CLI's JSON key with the foot index into shown.feet and the name of
        // the label showing that foot's contact area.
        const struct {
            const char* key;
            FootSide side;
            const char* areaLabel;
        } feet[] = {{"left", kLeftFoot, "label_leftFootAreaValue"},
                    {"right", kRightFoot, "label_rightFootAreaValue"}};
        for (const auto& foot : feet) {
            const QJsonObject expected = statics[foot.key].toObject();
            const FootRecord& f = shown.feet[foot.side];
            QCOMPARE(f.total, expected["total"].toInt());
            QCOMPARE(f.share, expected["share"].toInt());
            QCOMPARE((QList<int>{f.front, f.middle, f.rear}),
                     (QList<int>{expected["front"].toInt(), expected["middle"].toInt(),
                                 expected["rear"].toInt()}));
            QCOMPARE(f.footType, expected["footType"].toString());
            QCOMPARE(f.contactArea, expected["contactArea"].toInt());
            const QString area =
                child<QLabel>(window_->views().staticAnalysis, foot.areaLabel)->text();
            // contains, not equality, because the label adds text around the integer area.
            QVERIFY2(area.contains(QString::number(expected["contactArea"].toInt())),
                     qPrintable(area));
        }
        const QJsonObject balance = cli["balance"].toObject();
        // These keys must follow the order of the first eight rows of shownParameterRows.
        const char* const rows[] = {"ellipseArea", "ellipseAxisA", "ellipseAxisB", "pathLength",
                                    "meanSpeedY",  "meanSpeedX",   "maxSpeedY",    "maxSpeedX"};
        // The view rounds to its units: mm² and mm to one decimal, cm/s to two.
        const int decimals[] = {1, 1, 1, 1, 2, 2, 2, 2};
        const std::vector<ParameterRow> table = window_->views().balance->shownParameterRows();
        // Values are compared as formatted text: an ellipse area of 123.456 from the CLI must
        // appear as "123.5", and a speed of 1.234 as "1.23".
        for (int i = 0; i < 8; ++i)
            QCOMPARE(table[i].value,
                     QString::number(balance[rows[i]].toDouble(), 'f', decimals[i]));
    }

    void publishFromTheBalanceView() {
        auto* comment = child<QPlainTextEdit>(window_->views().balance, "textEdit_Evaluation");
        comment->setPlainText(QString::fromUtf8(kComment));
        tabs()->setCurrentIndex(2);
        publishedReport_ =
            publishWith(child<QPushButton>(window_->views().balance, "pushButtonPublishReports"));
        QVERIFY(!publishedReport_.isEmpty());
        // The name must be eight digits, an underscore and six digits, optionally followed by an
        // underscore and a number, directly under tessaly/reports.
        QVERIFY(QRegularExpression("/tessaly/reports/\\d{8}_\\d{6}(_\\d+)?\\.pdf$")
                    .match(publishedReport_)
                    .hasMatch());
        QCOMPARE(tabs()->currentIndex(), 3);
        QCOMPARE(child<QLabel>(window_->views().reportViewer, "labelTotalPage")->text(),
                 QString("6"));

        QCOMPARE(pdfPageCount(publishedReport_), 6);
        const QString first = pdfPageText(publishedReport_, 1);
        // The name is expected in its simplified() form, with whitespace trimmed and runs of
        // whitespace collapsed.
        for (const QString& piece :
             {QString("足底压力测试数据报告"), QString("受试者唯一码: ") + kCode,
              QString("姓名: ") + QString::fromUtf8(kName).simplified(), QString("身高(cm): 164"),
              QString("体重(kg): 58.5"), QString("测试类型: 足底压力测试")})
            QVERIFY2(first.contains(piece), qPrintable(piece + " not in " + first));
        // Every page's text must end with its own page number as the last space-separated token.
        for (int page = 1; page <= 6; ++page)
            QCOMPARE(pdfPageText(publishedReport_, page).split(' ').last(), QString::number(page));

        const QString last = pdfPageText(publishedReport_, 5);
        // Page 5 must show each parameter row as its name, one space and the same formatted value
        // the balance view shows.
        for (const ParameterRow& row : window_->views().balance->shownParameterRows())
            QVERIFY2(last.contains(row.name + " " + row.value),
                     qPrintable(row.value + " not in " + last));
        QVERIFY(last.contains("评语： 站立平稳。 建议三个月后复查 右足跟部"));

        // The standard measures follow, as the balance view's page computes them.
        const QString measures = pdfPageText(publishedReport_, 6);
        for (const QString& piece :
             {QString("静态平衡标准参数"), QString("左右 ML (mm)"), QString("前后 AP (mm)"),
              QString("低通 10 Hz"), QString("平均速度"), QString("预测椭圆面积")})
            QVERIFY2(measures.contains(piece), qPrintable(piece + " not in " + measures));
        const PosturographyOutcome& shown = window_->views().balance->posturography();
        QVERIFY(shown.results);
        // Mean velocity is taken from the view's posturography results, formatted to two decimals
        // with its unit.
        QVERIFY(measures.contains(QString::number(*shown.results->time.mvelo, 'f', 2) + " mm/s"));
    }

    void reportBrowserListsAndOpensIt() {
        QVERIFY(!publishedReport_.isEmpty());
        QTreeWidget* list = reportList();
        // The report browser must already list the report from the publish in the previous slot.
        QCOMPARE(list->topLevelItemCount(), 1);  // listed without a refresh
        QCOMPARE(list->topLevelItem(0)->text(4), QFileInfo(publishedReport_).absoluteFilePath());
        QCOMPARE(list->topLevelItem(0)->text(0), QString("1"));
        // Starting from tab 0 proves that opening the report is what switches to tab 3.
        tabs()->setCurrentIndex(0);
        list->setCurrentItem(list->topLevelItem(0));
        reportBrowser()->onOpenAnimation();
        QCOMPARE(tabs()->currentIndex(), 3);
        QCOMPARE(window_->views().reportViewer->shownPageCount(), 6);
        // The grab is saved to the temp directory for a person to look at; nothing compares it.
        QTest::qWait(1500);  // the view renders its pages in the background
        window_->grab().save(QDir::tempPath() + "/tessaly_report_viewer.png");
    }

    void staticViewPublishesTheSameReport() {
        QVERIFY(!publishedReport_.isEmpty());
        auto* view = window_->views().staticAnalysis;
        child<QPlainTextEdit>(view, "plainTextEdit_Evaluation")
            ->setPlainText(QString::fromUtf8(kComment));
        // Tab 1 is selected before clicking the static view's own publish button.
        tabs()->setCurrentIndex(1);
        const QString second = publishWith(child<QPushButton>(view, "pushButton_PublishReport"));
        QVERIFY(!second.isEmpty());
        QVERIFY(second != publishedReport_);
        // Apart from the removed times, the static view's report must match the balance view's
        // report page for page.
        QCOMPARE(pagesWithoutTime(second), pagesWithoutTime(publishedReport_));
        QCOMPARE(reportList()->topLevelItemCount(), 2);
    }

    void commandLineWritesTheSameReport() {
        QVERIFY(!publishedReport_.isEmpty());
        // The CLI gets a relative output name with its working directory set to this folder, so
        // the report must be written relative to that directory.
        const QString out = workPath("headless/report.pdf");
        QDir().mkpath(workPath("headless"));
        QProcess cli;
        cli.setWorkingDirectory(workPath("headless"));
        cli.start(TESSALY_CLI_PATH, {"report", recording_, "--out", "report.pdf", "--comment",
                                     QString::fromUtf8(kComment)});
        QVERIFY(cli.waitForFinished(120000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        // The folder must then hold report.pdf and no other file.
        QCOMPARE(QDir(workPath("headless")).entryList(QDir::Files), QStringList{"report.pdf"});
        QCOMPARE(pagesWithoutTime(out), pagesWithoutTime(publishedReport_));
    }
};

// Supplies main, creating the application object the widgets need and running every slot in order.
QTEST_MAIN(ClinicalFlowTest)
#include "clinical_flow_test.moc"
