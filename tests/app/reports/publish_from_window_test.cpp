// Publishing in the program as the examiner does it: a recording opened from the data browser,
// "生成数据报告" clicked. The report is written and shown at once: the only tab that changes is
// the central one, to the report viewer, at the end; no picture is left in the cache; the
// report is listed; a second click in the same second keeps the first report.
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "AppConstants.h"
#include "ColorScale.h"
#include "DataReportsFiles.h"
#include "DataRepots.h"
#include "FontSubstitutions.h"
#include "MainTab.h"
#include "dataAnalysis.h"
#include "forcePlateDataFilesRecord.h"
#include "forcePlateStaticDataAnalysis.h"
#include "forcePlateUILib.h"
#include "pdf_text.h"

namespace {

// Walks folder and all its subfolders, keeping every file whose name matches one of the wildcard
// patterns, so reports or cached pictures are found at any depth.
QStringList filesUnder(const QString& folder, const QStringList& patterns) {
    QStringList found;
    QDirIterator files(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) found << files.next();
    return found;
}

}  // namespace

// The test functions share one window and run in declaration order: secondClickKeepsTheFirstReport
// expects exactly the one report the first test left, so running it alone or first fails its
// before.size() check.
class PublishFromWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir work_;
    ColorOfPressMap scale_;
    // Built in initTestCase and deleted in cleanupTestCase; every test works on this same window.
    forcePlateUILib* window_ = nullptr;

    // Every PDF under the program's report folder; the tests compare it with the path the viewer
    // announced and with the list of reports.
    QStringList reports() const { return filesUnder(app::reportDirectory(), {"*.pdf"}); }

private slots:
    void initTestCase() {
        installFontSubstitutions();
        const QString recording = work_.filePath("standing.raw");
        // The simulator must exit with 0 after writing 3 seconds of frames at rate 100 into the
        // temporary folder, or there is nothing to open.
        QCOMPARE(QProcess::execute(PLATE_SIM_PATH,
                                   {"--write-raw", recording, "--seconds", "3", "--rate", "100"}),
                 0);
        scale_ = loadProgramColorScale();
        window_ = new forcePlateUILib(scale_);
        window_->resize(1600, 1000);
        window_->show();
        // The data browser view may not exist right after show, so the event loop is polled until
        // it does before a file is loaded into it.
        QTRY_VERIFY(window_->views().dataFiles != nullptr);
        window_->views().dataFiles->loadDataFile(recording);
        // Opening the recording lands on the Balance tab; the spies in the next test start from
        // there, so any later tab change is counted.
        QCOMPARE(window_->mainTabs()->currentIndex(), tabIndex(MainTab::Balance));
    }

    void cleanupTestCase() { delete window_; }

    void clickWritesAndShowsTheReportWithoutTabSwitches() {
        const MainViews& v = window_->views();
        // The spies are set before the click so every tab change and the display signal it causes
        // are recorded.
        QSignalSpy centralTabs(window_->mainTabs(), &QTabWidget::currentChanged);
        QSignalSpy staticTabs(v.staticAnalysis->findChild<QTabWidget*>("tabWidget"),
                              &QTabWidget::currentChanged);
        QSignalSpy balanceTabs(v.balance->findChild<QTabWidget*>("tabWidget"),
                               &QTabWidget::currentChanged);
        QSignalSpy shown(v.reportViewer, &DataRepots::reportDisplayed);

        QTest::mouseClick(v.balance->findChild<QPushButton*>("pushButtonPublishReports"),
                          Qt::LeftButton);

        // Done when the click returns: written, shown, listed.
        QCOMPARE(shown.size(), 1);
        const QString pdf = shown[0][0].toString();
        QCOMPARE(reports(), QStringList{pdf});
        // The file name is the publishing time as digits, e.g. 20261210_090503.pdf.
        QVERIFY(QRegularExpression("/\\d{8}_\\d{6}\\.pdf$").match(pdf).hasMatch());
        // Neither group nor others may read the report.
        QCOMPARE(QFileInfo(pdf).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        QCOMPARE(v.reportViewer->shownPageCount(), pdfPageCount(pdf));
        QCOMPARE(v.reportViewer->shownPageCount(), 6);
        QCOMPARE(v.reportFiles->reportPaths(), QStringList{pdf});

        // One central tab change and none inside the static or balance views.
        QCOMPARE(centralTabs.size(), 1);
        QCOMPARE(centralTabs[0][0].toInt(), tabIndex(MainTab::Report));
        QCOMPARE(staticTabs.size(), 0);
        QCOMPARE(balanceTabs.size(), 0);
        QCOMPARE(filesUnder(app::cacheDirectory(), {"*.png"}), QStringList());
    }

    void secondClickKeepsTheFirstReport() {
        const QStringList before = reports();
        QCOMPARE(before.size(), 1);
        // The static analysis view's button, not the balance one clicked before; both must
        // publish.
        auto* button =
            window_->views().staticAnalysis->findChild<QPushButton*>("pushButton_PublishReport");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        const QStringList after = reports();
        // One earlier report plus two clicks gives three.
        QCOMPARE(after.size(), 3);
        for (const QString& pdf : after) QCOMPARE(pdfPageCount(pdf), 6);
        // Within one second the later reports are named "<stamp>_2", "<stamp>_3".
        const QString first = QFileInfo(before[0]).completeBaseName();
        for (const QString& pdf : after) {
            const QString name = QFileInfo(pdf).completeBaseName();
            // Only reports sharing the first stamp need a suffix; a click that falls in a later
            // second gets a plain stamp of its own.
            if (name.startsWith(first) && name != first)
                QVERIFY(QRegularExpression("_[23]$").match(name).hasMatch());
        }
        QCOMPARE(window_->views().reportFiles->reportPaths().size(), 3);
        QCOMPARE(filesUnder(app::cacheDirectory(), {"*.png"}), QStringList());
    }
};

QTEST_MAIN(PublishFromWindowTest)
#include "publish_from_window_test.moc"
