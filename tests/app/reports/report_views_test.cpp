// The report browser and the report viewer on their own, in a temporary working folder with
// its own report directory: listing, numbering, open, rename, delete with its question, and the
// viewer's page count and zoom.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "AnimationRename.h"
#include "AppConstants.h"
#include "DataReportsFiles.h"
#include "DataRepots.h"
#include "FontSubstitutions.h"
#include "ReportComposer.h"
#include "modal_dialogs.h"
#include "pdf_text.h"

// Test slots run in declaration order and share one browser, so later cases depend on earlier
// ones: deleteAsksFirst expects the row that renameKeepsOtherFilesAlone renamed, and
// refreshShowsNewReports starts from the three rows that the delete leaves.
class ReportViewsTest : public QObject {
    Q_OBJECT
    QTemporaryDir workDir_;
    // Holds the working folder from before initTestCase switches into workDir_, so that
    // cleanupTestCase can switch back.
    QString startDir_;
    // Built only after initTestCase has written the files, because listsEveryReportNewestFirst
    // checks the list without a refresh.
    DataReportsFiles* browser_ = nullptr;
    DataRepots* viewer_ = nullptr;

    // Looked up by object name on every call rather than kept, so it is null if the browser has no
    // child of that name.
    QTreeWidget* tree() const { return browser_->findChild<QTreeWidget*>("treeWidget"); }
    // The name is appended with no separator added here, so subfolder names such as "old/..." pass
    // straight through.
    QString reportPath(const QString& name) const { return app::reportDirectory() + name; }
    // Creates the parent folders first so that nested paths can be written; the default content is
    // the single byte "x". A failed open ends only this helper, but the failure is still recorded
    // for the running test.
    void writeFile(const QString& path, const QByteArray& bytes = "x") {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads column c from each top-level row in display order. The tests use column 0 for the row
    // number, 2 for the shown name, 3 for the size and 4 for the full path.
    QStringList column(int c) const {
        QStringList texts;
        for (int row = 0; row < tree()->topLevelItemCount(); ++row)
            texts << tree()->topLevelItem(row)->text(c);
        return texts;
    }
    void select(const QString& name) {
        // Rows are matched on the shown name, which has no suffix, so a missing name fails with
        // that name as the message.
        const int row = column(2).indexOf(name);
        QVERIFY2(row >= 0, qPrintable(name));
        tree()->setCurrentItem(tree()->topLevelItem(row));
    }
    // Deletes the current report, answering the question with answer; says what it asked.
    SeenMessage deleteAnswering(QMessageBox::StandardButton answer) {
        SeenMessage seen;
        // shown is answeringModal's result; it comes back false when onDeleteAnimat asks nothing,
        // as in nothingCurrentDoesNothing.
        seen.shown = answeringModal<QMessageBox>(
            [&](QMessageBox* box) {
                // Title and text are copied before the click that answers and closes the box.
                seen.title = box->windowTitle();
                seen.text = box->text();
                box->button(answer)->click();
            },
            [&] { browser_->onDeleteAnimat(); });
        return seen;
    }

private slots:
    void initTestCase() {
        installFontSubstitutions();
        startDir_ = QDir::currentPath();
        // The working folder is switched before any file is written, so every path from reportPath
        // is created after the switch.
        QVERIFY(QDir::setCurrent(workDir_.path()));
        writeFile(reportPath("20240101_080000.pdf"));
        // 3 * 1024 * 1024 / 2 = 1572864 bytes, exactly 1.5 MiB, which the list shows as "1.50M".
        writeFile(reportPath("20240301_080000.pdf"), QByteArray(3 * 1024 * 1024 / 2, 'x'));
        // A report inside a subfolder, which must still be listed with its full path.
        writeFile(reportPath("old/20231231_235959.pdf"));
        // The name has a non-ASCII letter and a dot inside, so only the final ".pdf" may be
        // dropped from the shown name.
        writeFile(reportPath("Müller.follow-up.pdf"));
        writeFile(reportPath("Müller.follow-up.csv"));  // not a report, and no companion
        writeFile(reportPath("notes.txt"));
        viewer_ = new DataRepots;
        browser_ = new DataReportsFiles;
    }

    void cleanupTestCase() {
        delete browser_;
        delete viewer_;
        QDir::setCurrent(startDir_);
    }

    // The expected order is the full paths sorted descending: "old/..." comes before "Müller..."
    // and both come before names that start with digits. Among the date-stamped names, this puts
    // 20240301 above 20240101.
    void listsEveryReportNewestFirst() {
        QCOMPARE(column(2), (QStringList{"20231231_235959", "Müller.follow-up", "20240301_080000",
                                         "20240101_080000"}));
        QCOMPARE(column(0), (QStringList{"1", "2", "3", "4"}));
        // Row 2 is 20240301_080000, the 1.5 MiB file.
        QCOMPARE(column(3)[2], QString("1.50M"));
        QCOMPARE(column(4)[0], reportPath("old/20231231_235959.pdf"));
        QCOMPARE(browser_->reportPaths().size(), 4);
        QCOMPARE(tree()->headerItem()->text(1), QString("状态"));
        // Column 4 holds the full path, which open and delete use, but it is hidden from view.
        QVERIFY(tree()->isColumnHidden(4));
    }

    void openUsesTheListedPath_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("top") << "20240101_080000"
                             << "20240101_080000.pdf";
        QTest::newRow("subfolder") << "20231231_235959"
                                   << "old/20231231_235959.pdf";
        QTest::newRow("dotted") << "Müller.follow-up"
                                << "Müller.follow-up.pdf";
    }
    void openUsesTheListedPath() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QSignalSpy opened(browser_, SIGNAL(openDataReportsPdf(QString)));
        select(name);
        browser_->onOpenAnimation();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), reportPath(file));
        // Only the report that was opened is bold, so opening another one must clear the bold from
        // the previous row.
        QVERIFY(tree()->currentItem()->font(2).bold());
        for (int row = 0; row < tree()->topLevelItemCount(); ++row)
            if (tree()->topLevelItem(row) != tree()->currentItem())
                QVERIFY(!tree()->topLevelItem(row)->font(2).bold());
    }

    // Runs before any rename or delete, so the list still has its first four rows.
    void nothingCurrentDoesNothing() {
        tree()->setCurrentItem(nullptr);
        QSignalSpy opened(browser_, SIGNAL(openDataReportsPdf(QString)));
        browser_->onOpenAnimation();
        QVERIFY(!deleteAnswering(QMessageBox::Yes).shown);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(tree()->topLevelItemCount(), 4);
    }

    void renameKeepsOtherFilesAlone() {
        select("Müller.follow-up");
        answeringModal<AnimationRename>(
            [](AnimationRename* dialog) {
                // Only the pdf is renamed, although the csv shares its base name.
                dialog->findChild<QLineEdit*>("LE_newFileName")->setText("Müller.2026");
                // confirm is called through the meta-object, by name, the way a button press would
                // reach it.
                QMetaObject::invokeMethod(dialog, "confirm");
            },
            [&] { browser_->onRenameAnimation(); });
        QVERIFY(QFileInfo::exists(reportPath("Müller.2026.pdf")));
        QVERIFY(!QFileInfo::exists(reportPath("Müller.follow-up.pdf")));
        QVERIFY(QFileInfo::exists(reportPath("Müller.follow-up.csv")));
        // The row is updated in place and stays current, so the open below uses it without another
        // select.
        QCOMPARE(tree()->currentItem()->text(2), QString("Müller.2026"));
        QVERIFY(browser_->reportPaths().contains(reportPath("Müller.2026.pdf")));
        QVERIFY(!browser_->reportPaths().contains(reportPath("Müller.follow-up.pdf")));

        // The renamed report opens under its new path.
        QSignalSpy opened(browser_, SIGNAL(openDataReportsPdf(QString)));
        browser_->onOpenAnimation();
        QCOMPARE(opened.value(0).value(0).toString(), reportPath("Müller.2026.pdf"));
    }

    void deleteAsksFirst() {
        select("20231231_235959");
        // Answering No must leave both the file and the row untouched.
        const SeenMessage refused = deleteAnswering(QMessageBox::No);
        QVERIFY(refused.shown);
        QCOMPARE(refused.title, QString("提示"));
        QVERIFY(refused.text.contains("20231231_235959.pdf"));
        QVERIFY(QFileInfo::exists(reportPath("old/20231231_235959.pdf")));
        QCOMPARE(tree()->topLevelItemCount(), 4);

        QVERIFY(deleteAnswering(QMessageBox::Yes).shown);
        QVERIFY(!QFileInfo::exists(reportPath("old/20231231_235959.pdf")));
        // Rows are renumbered from 1 after the delete, and the renamed report keeps its
        // descending-path place at the top.
        QCOMPARE(column(2), (QStringList{"Müller.2026", "20240301_080000", "20240101_080000"}));
        QCOMPARE(column(0), (QStringList{"1", "2", "3"}));
    }

    void refreshShowsNewReports() {
        // "20250101..." sorts below "Müller.2026" but above the other digit names, so it lands at
        // row 1 and the count goes back to 4.
        writeFile(reportPath("20250101_000000.pdf"));
        browser_->onRefreshList();
        QCOMPARE(column(2).value(1), QString("20250101_000000"));
        QCOMPARE(column(0).size(), 4);
    }

    void viewerShowsPagesAndKeepsTheZoom() {
        ReportContent content;
        // An empty name with the current time is enough for composeReportPdf to write a document.
        content.info = makeReportInfo("", QDateTime::currentDateTime());
        const QString pdf = reportPath("shown.pdf");
        QVERIFY(composeReportPdf(pdf, content).written);
        QSignalSpy displayed(viewer_, &DataRepots::reportDisplayed);
        viewer_->displayReports(pdf);
        QCOMPARE(displayed.size(), 1);  // the main window brings the report tab forward
        QCOMPARE(displayed[0][0].toString(), pdf);
        // The label and shownPageCount must agree: the composed report has 5 pages.
        QCOMPARE(viewer_->findChild<QLabel*>("labelTotalPage")->text(), QString("5"));
        QCOMPARE(viewer_->shownPageCount(), 5);
        QCOMPARE(viewer_->zoomFactor(), 1.0);

        auto* zoom = viewer_->findChild<QComboBox*>("comboBox");
        const QList<QPair<QString, double>> choices{
            {"90%", 0.9}, {"80%", 0.8}, {"70%", 0.7}, {"60%", 0.6}, {"100%", 1.0}};
        QCOMPARE(zoom->count(), 5);
        for (const auto& choice : choices) {
            zoom->setCurrentText(choice.first);
            QCOMPARE(viewer_->zoomFactor(), choice.second);
        }
        zoom->setCurrentText("70%");
        viewer_->displayReports(pdf);
        QCOMPARE(viewer_->zoomFactor(), 0.7);  // what the combo box says

        viewer_->displayReports(reportPath("20240101_080000.pdf"));  // not a PDF
        QCOMPARE(viewer_->findChild<QLabel*>("labelTotalPage")->text(), QString("0"));
        // Puts the zoom back to 100% so the shared viewer ends at its default.
        zoom->setCurrentText("100%");
    }

    // Asserts only that the window is exposed; the PNG in the temp folder is for looking at by
    // hand.
    void looksRight() {
        browser_->resize(300, 400);
        browser_->show();
        QVERIFY(QTest::qWaitForWindowExposed(browser_));
        browser_->grab().save(QDir::tempPath() + "/tessaly_report_browser.png");
    }
};

QTEST_MAIN(ReportViewsTest)
#include "report_views_test.moc"
