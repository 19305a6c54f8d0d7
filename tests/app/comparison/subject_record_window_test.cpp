// The subject's record in the program's window, on recordings plate-sim writes with rows of two
// subjects while the second is current: an opened recording is analysed and reported under its
// own subject (or as "未关联"), with the Romberg quotients of its day on the standard measures
// page and the report's sixth page; the history page lists the current subject's measurements
// and draws the trend of the figure chosen; the comparison page shows what the core computes,
// "MDC 不可用" included; its report is written, listed and shown. Run on a laptop screen and a
// full-HD one; with TESSALY_SCREENSHOT_DIR set, the pages are saved there with the comparison
// report.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "ColorScale.h"
#include "ComparisonPage.h"
#include "ComparisonTexts.h"
#include "CurrentSubjectFile.h"
#include "DataReportsFiles.h"
#include "DataRepots.h"
#include "FontSubstitutions.h"
#include "GaitChoseUser.h"
#include "LowpassSetting.h"
#include "Mdc.h"
#include "ModalAnswer.h"
#include "SubjectHistoryPage.h"
#include "SubjectRecordView.h"
#include "dataAnalysis.h"
#include "forcePlateDataFilesRecord.h"
#include "forcePlateStaticDataAnalysis.h"
#include "forcePlateUILib.h"
#include "measured_recordings.h"
#include "pdf_objects.h"
#include "pdf_text.h"
#include "window_on_screen.h"

namespace {

// P001 has three eyes-open trials and one eyes-closed trial on 2026-03-02, so that day has both
// conditions for a Romberg pair. p1-gone gets a row, but initTestCase removes its file, so its
// history row carries a problem instead of figures. p1-follow is alone on its day, eyes-open only,
// and is the follow-up the comparison page picks. nobody.raw is written without a row.
const MeasuredRecording kRecordings[] = {
    {"p1-open-1.raw", "P001", "2026-03-02T09:00:00+01:00", "open", 6},
    {"p1-open-2.raw", "P001", "2026-03-02T09:02:00+01:00", "open", 7},
    {"p1-open-3.raw", "P001", "2026-03-02T09:04:00+01:00", "open", 8},
    {"p1-closed.raw", "P001", "2026-03-02T09:06:00+01:00", "closed", 6},
    {"p1-gone.raw", "P001", "2026-03-20T09:00:00+01:00", "open", 3},
    {"p1-follow.raw", "P001", "2026-04-13T09:00:00+01:00", "open", 9},
    {"p2-open.raw", "P002", "2026-03-03T10:00:00+01:00", "open", 4},
    {"nobody.raw", nullptr, nullptr, "open", 4},
};
// P001's measurements in time order, as the history lists them.
const char* const kHistoryFiles[] = {"p1-open-1.raw", "p1-open-2.raw", "p1-open-3.raw",
                                     "p1-closed.raw", "p1-gone.raw",   "p1-follow.raw"};
// Each pair maps a history table column to an index into RecordingFigures::values. For example,
// {4, 5} means column 4 must show comparisonValueText(5, values[5]). Columns 8 and 9 hold the foot
// types and are checked separately.
constexpr int kFigureColumns[][2] = {{3, 0}, {4, 5}, {5, 3}, {6, 6}, {7, 7}};  // column, figure

// Measures with the cut-off stored in the analysis settings file, so the expected figures use the
// same lowpass as the figures the window is compared against.
RecordingFigures figuresOf(const QString& name) {
    return figuresOfRecording(recordingPath(name), readLowpassSetting(analysisSettingsIniPath()));
}

}  // namespace

// All slots share one window and run in declaration order, and later slots depend on earlier ones.
// The history slot makes P001 current, the comparison slot starts from the baseline the page chose
// there, and the report slot expects the comparison the previous slot restored.
class SubjectRecordWindowTest : public QObject {
    Q_OBJECT
    ColorOfPressMap scale_;
    // Created in initTestCase and deleted in cleanupTestCase.
    forcePlateUILib* window_ = nullptr;

    // Looks a widget up by object name. qFatal ends the whole run with the missing name rather
    // than letting a test dereference null.
    template <typename T>
    T* child(QWidget* parent, const char* name) const {
        T* found = parent->findChild<T*>(name);
        if (!found) qFatal("no %s", name);
        return found;
    }
    // Every accessor below looks its widget up again on each call rather than keeping a pointer.
    const MainViews& views() const { return window_->views(); }
    QLabel* analysedLabel() const { return child<QLabel>(window_, "labelAnalysedSubject"); }
    QTreeWidget* rombergTree() const { return child<QTreeWidget>(views().balance, "treeRomberg"); }
    ComparisonPage* comparisonPage() const { return views().subjectRecord->comparisonPage(); }
    QTableWidget* historyTable() const {
        return child<QTableWidget>(views().subjectRecord, "tableHistory");
    }

    // Opens the recording as a double click in the data file browser does.
    void openInBrowser(const QString& name) {
        // Column 4 of a browser row holds the full path, so the file must already be listed for
        // the lookup to succeed.
        auto* tree = child<QTreeWidget>(views().dataFiles, "treeWidget");
        const QString path = recordingPath(name);
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = tree->topLevelItem(row);
            if (item->text(4) != path) continue;
            tree->setCurrentItem(item);
            views().dataFiles->onOpenAnimation();
            return;
        }
        // Reached only when no row shows the path; the test fails and nothing is opened.
        QFAIL(qPrintable(name + " is not listed"));
    }

    // Clicks button and returns the report it published (shown in the viewer).
    QString publishWith(QPushButton* button) {
        // The spy is attached before the click so the emission is caught. An empty string means
        // either no report or more than one, and callers check it with isEmpty.
        QSignalSpy shown(views().reportViewer, &DataRepots::reportDisplayed);
        QTest::mouseClick(button, Qt::LeftButton);
        return shown.size() == 1 ? shown[0][0].toString() : QString();
    }

    // A copy of the report beside the screenshots, to look at its pages.
    static void keepReport(const QString& pdf, const QString& name) {
        // Copies only when the variable is set; the result of the copy is not checked, so this
        // never fails a test.
        const QString dir = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
        if (!dir.isEmpty()) QFile::copy(pdf, dir + "/" + name);
    }

private slots:
    // Fonts, subjects, recordings and the current-subject file all exist before the window is
    // built, so it finds them when it starts.
    void initTestCase() {
        installFontSubstitutions();
        QVERIFY(addSubject("P001", "张三"));
        QVERIFY(addSubject("P002", "李四"));
        for (const MeasuredRecording& r : kRecordings) QVERIFY(addMeasuredRecording(r));
        // The row stays in the store after the file is gone, which gives the history one entry
        // whose figures report a problem.
        QVERIFY(QFile::remove(recordingPath("p1-gone.raw")));
        SubjectRecord current;
        current.uniqueCode = "P002";
        current.name = "李四";
        // With P002 current, opening a P001 recording must show that it is not the current user's.
        QVERIFY(writeCurrentSubject(current, currentSubjectIniPath()));

        scale_ = loadProgramColorScale();
        window_ = new forcePlateUILib(scale_);
        // The subject record view is not there right after construction, so its pointer is polled
        // for up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(views().subjectRecord != nullptr, 10000);
    }

    void cleanupTestCase() { delete window_; }

    // p1-open-3 belongs to P001 while P002 is current, so the label, the report header and the
    // Romberg rows must all come from the recording's own subject.
    void recordingOfAnotherSubjectIsReportedUnderItsOwn() {
        openInBrowser("p1-open-3.raw");
        QVERIFY(analysedLabel()->isVisible());
        QVERIFY2(analysedLabel()->text().contains("P001 张三") &&
                     analysedLabel()->text().contains("不是当前用户"),
                 qPrintable(analysedLabel()->text()));

        // The same day's eyes-closed measurement gives the Romberg quotients on the standard
        // page, as the core computes them.
        const double lowpass = readLowpassSetting(analysisSettingsIniPath());
        // The expected day comes from the core with the program's store and the stored lowpass,
        // the same inputs the window has.
        const std::optional<RombergOfDay> expected = rombergOfRecording(
            recordingPath("p1-open-3.raw"), programMeasurementStore(),
            [lowpass](const QString& p) { return figuresOfRecording(p, lowpass); });
        QVERIFY(expected);
        // The tree fills in only once the day's figures are computed, so its row count is polled
        // for up to 20 s.
        QTRY_COMPARE_WITH_TIMEOUT(rombergTree()->topLevelItemCount(), 4, 20000);
        const std::vector<RombergRowText> texts = rombergRowTexts(*expected);
        for (int row = 0; row < 4; ++row) {
            const QTreeWidgetItem* item = rombergTree()->topLevelItem(row);
            const RombergRowText& text = texts[std::size_t(row)];
            QCOMPARE(QStringList({item->text(0), item->text(1), item->text(2), item->text(3)}),
                     QStringList({text.name, text.open, text.closed, text.quotient}));
        }
        // The label names both recordings of the pair, the opened eyes-open one and the same day's
        // eyes-closed one.
        const QString named = child<QLabel>(views().balance, "labelRomberg")->text();
        QVERIFY2(named.contains("p1-open-3.raw") && named.contains("p1-closed.raw"),
                 qPrintable(named));
        // Selects tab index 2 of the balance view's tab widget (the first QTabWidget found) so the
        // screenshot shows the Romberg tree.
        views().balance->findChild<QTabWidget*>()->setCurrentIndex(2);
        window_->showTab(MainTab::Balance);
        QTest::qWait(200);
        saveWindowScreenshot(window_, "standard-measures-romberg");

        const QString pdf =
            publishWith(child<QPushButton>(views().balance, "pushButtonPublishReports"));
        QVERIFY(!pdf.isEmpty());
        // Page 1 must carry P001's code and name, not the current subject's.
        const QString first = pdfPageText(pdf, 1);
        QVERIFY2(first.contains("受试者唯一码: P001") && first.contains("姓名: 张三"),
                 qPrintable(first));
        QVERIFY(!first.contains("P002") && !first.contains("李四"));
        keepReport(pdf, "data-report-romberg.pdf");
        // Page 6 shows each Romberg row as its name, open, closed and quotient texts joined by
        // single spaces.
        const QString measures = pdfPageText(pdf, 6);
        QVERIFY2(measures.contains("Romberg 商（闭眼 / 睁眼）2026-03-02"), qPrintable(measures));
        for (const RombergRowText& text : texts)
            QVERIFY2(measures.contains(text.name + " " + text.open + " " + text.closed + " " +
                                       text.quotient),
                     qPrintable(text.name + " not in " + measures));
    }

    // The comment boxes are filled first to show that opening another recording empties them. With
    // no row, the label and the report header both show "未关联".
    void recordingWithoutSubjectIsReportedAsSuch() {
        auto* staticComment =
            child<QPlainTextEdit>(views().staticAnalysis, "plainTextEdit_Evaluation");
        auto* balanceComment = child<QPlainTextEdit>(views().balance, "textEdit_Evaluation");
        staticComment->setPlainText("左足跟压力偏高");
        balanceComment->setPlainText("闭眼摆动明显");
        openInBrowser("nobody.raw");
        QCOMPARE(staticComment->toPlainText(), QString());
        QCOMPARE(balanceComment->toPlainText(), QString());
        QVERIFY2(analysedLabel()->text().contains("未关联"), qPrintable(analysedLabel()->text()));

        const QString pdf =
            publishWith(child<QPushButton>(views().staticAnalysis, "pushButton_PublishReport"));
        QVERIFY(!pdf.isEmpty());
        const QString first = pdfPageText(pdf, 1);
        QVERIFY2(first.contains("受试者唯一码: 未关联"), qPrintable(first));
        QVERIFY(!first.contains("P002") && !first.contains("李四"));
        // No Romberg is shown or printed for a recording that has no subject.
        QVERIFY(!rombergTree()->isVisible());
        QVERIFY(!pdfPageText(pdf, 6).contains("Romberg"));
    }

    // p1-follow is the only recording on 2026-04-13 and is eyes-open, so its day has no pair, even
    // though the report still names P001.
    void dayWithoutTheOtherConditionHasNoRomberg() {
        openInBrowser("p1-follow.raw");
        const QString pdf =
            publishWith(child<QPushButton>(views().balance, "pushButtonPublishReports"));
        QVERIFY(!pdf.isEmpty());
        QVERIFY(pdfPageText(pdf, 1).contains("受试者唯一码: P001"));
        QVERIFY(!pdfPageText(pdf, 6).contains("Romberg"));
        // The balance tab is shown first, so the tree's invisibility cannot come from its tab
        // being hidden.
        window_->showTab(MainTab::Balance);
        QVERIFY(!rombergTree()->isVisible());
    }

    // Choosing P001 in the subject dialog makes its record the one shown.
    void historyListsTheCurrentSubjectsMeasurements() {
        // The handler is registered before the button click that opens the dialog. It clicks
        // column 1 of the row whose column 0 is P001, then OK.
        whenModal<GaitChoseUser>([](GaitChoseUser* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("tableWidgetChoseUser");
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->text() == "P001")
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                      table->visualItemRect(table->item(row, 1)).center());
            dialog->findChild<QPushButton*>("pushButtonOK")->click();
        });
        QTest::mouseClick(child<QPushButton>(window_, "pushButtonChoseUser"), Qt::LeftButton);
        // Polled, because the window takes the new subject through the event loop.
        QTRY_COMPARE(window_->currentSubjectName(), QString("张三"));
        // The analysed recording, p1-follow, is now the current subject's, so the label no longer
        // marks it.
        QVERIFY2(!analysedLabel()->text().contains("不是当前用户"),
                 qPrintable(analysedLabel()->text()));

        window_->showTab(MainTab::History);
        views().subjectRecord->setCurrentIndex(0);
        // The comparison exists only once the history's figures have arrived, so its presence is
        // taken as the sign that the table is complete.
        QTRY_VERIFY_WITH_TIMEOUT(comparisonPage()->comparison().has_value(), 60000);
        QTableWidget* table = historyTable();
        // Six rows, including p1-gone, whose file is missing.
        QCOMPARE(table->rowCount(), 6);
        for (int row = 0; row < 6; ++row) {
            const QString file = kHistoryFiles[row];
            QCOMPARE(table->item(row, 0)->toolTip(), recordingPath(file));
            const RecordingFigures figures = figuresOf(file);
            // A row whose file cannot be measured shows the fixed text in column 3 with the core's
            // problem as tooltip. Its figure columns are not checked.
            if (!figures.problem.isEmpty()) {
                QCOMPARE(table->item(row, 3)->text(), QString("文件缺失或无法读取"));
                QCOMPARE(table->item(row, 3)->toolTip(), figures.problem);
                continue;
            }
            for (const auto& [column, figure] : kFigureColumns)
                QCOMPARE(table->item(row, column)->text(),
                         comparisonValueText(std::size_t(figure), figures.values[figure]));
            QCOMPARE(table->item(row, 8)->text(), figures.footTypes[0]);
            QCOMPARE(table->item(row, 9)->text(), figures.footTypes[1]);
        }
        QCOMPARE(table->item(0, 0)->text(), QString("2026-03-02 09:00"));
        // Row 3 is p1-closed, the only eyes-closed measurement.
        QCOMPARE(table->item(3, 1)->text(), QString("闭眼"));
        QVERIFY(child<QLabel>(views().subjectRecord, "labelProgress")->text().contains("6"));

        // The trend of rdist: a point per measurement with the figure, and the baseline band.
        child<QComboBox>(views().subjectRecord, "comboTrendFigure")->setCurrentIndex(3);
        const TrendSeries& trend = views().subjectRecord->historyPage()->shownTrend();
        QCOMPARE(trend.figure, std::size_t(3));
        // Five points for six rows: p1-gone has no figures. point.session indexes the history
        // rows, that is kHistoryFiles.
        QCOMPARE(trend.points.size(), std::size_t(5));
        for (const TrendPoint& point : trend.points)
            QCOMPARE(point.value, *figuresOf(kHistoryFiles[point.session]).values[3]);
        // With three baseline trials an own MDC exists, so the band carries mdc95.
        QVERIFY(trend.band && trend.band->mdc95);
        QTest::qWait(200);
        saveWindowScreenshot(window_, "history");
    }

    // Three baseline trials give the subject's own MDC; one gives none until the table has it.
    void comparisonShowsWhatTheCoreComputes() {
        // Page index 1 is the comparison; the short wait lets it lay out before its widgets are
        // read.
        views().subjectRecord->setCurrentIndex(1);
        QTest::qWait(100);
        // Builds the expected rows through the core: the baseline figures, the follow-up p1-follow
        // and the given MDC table ({} means no tabled values).
        const auto compared = [this](std::vector<const char*> baseline, const MdcTable& table) {
            std::vector<FigureValues> values;
            for (const char* file : baseline) values.push_back(figuresOf(file).values);
            std::vector<ComparisonRowText> rows;
            for (const FigureComparison& c :
                 compareFigures(values, figuresOf("p1-follow.raw").values, table))
                rows.push_back(comparisonRowText(c));
            return rows;
        };
        const auto shownRows = [this] {
            auto* table = child<QTableWidget>(views().subjectRecord, "tableComparison");
            std::vector<QStringList> rows;
            for (int row = 0; row < table->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columnCount(); ++column)
                    cells << table->item(row, column)->text();
                rows.push_back(cells);
            }
            return rows;
        };
        // Compares every cell of the shown table with the seven texts of the matching expected
        // row, in column order.
        const auto expectRows = [&](const std::vector<ComparisonRowText>& expected) {
            const std::vector<QStringList> shown = shownRows();
            QCOMPARE(shown.size(), expected.size());
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const ComparisonRowText& e = expected[i];
                QCOMPARE(shown[i], QStringList({e.name, e.baseline, e.followUp, e.change,
                                                e.changePercent, e.mdc95, e.verdict}));
            }
        };
        // The page starts from the first day's three eyes-open trials.
        QCOMPARE(comparisonPage()->choice().baseline, (std::vector<std::size_t>{0, 1, 2}));
        // Index 5 is p1-follow, the last entry of the history.
        QCOMPARE(comparisonPage()->choice().followUp, std::optional<std::size_t>(5));
        const auto own = compared({"p1-open-1.raw", "p1-open-2.raw", "p1-open-3.raw"}, {});
        expectRows(own);
        // With three baseline trials row 0 has its own MDC, not the dash.
        QVERIFY(own[0].mdc95 != "—");
        QVERIFY(
            child<QLabel>(views().subjectRecord, "labelMdcSource")->text().contains("自身 3 次"));
        // A single Romberg row, for 2026-03-02, the only day with both conditions.
        QCOMPARE(child<QTableWidget>(views().subjectRecord, "tableRomberg")->rowCount(), 1);
        verifyFullyVisible(child<QPushButton>(views().subjectRecord, "pushButtonComparisonReport"));
        saveWindowScreenshot(window_, "comparison");

        // A single baseline trial gives no own MDC, so with an empty table each verdict reads "MDC
        // 不可用".
        comparisonPage()->choose({{0}, 5});
        const auto alone = compared({"p1-open-1.raw"}, {});
        expectRows(alone);
        for (const ComparisonRowText& row : alone) QCOMPARE(row.verdict, QString("MDC 不可用"));
        QVERIFY(
            child<QLabel>(views().subjectRecord, "labelMdcSource")->text().contains("MDC 不可用"));

        {
            // The block destroys the QSettings, which writes the value to the file before the page
            // reads the table again.
            QSettings ini(mdcTableIniPath(), QSettings::IniFormat);
            ini.setValue("mdc/mvelo", 0.5);
        }
        comparisonPage()->choose({{0}, 5});
        const auto tabled = compared({"p1-open-1.raw"}, {{"mvelo", 0.5}});
        expectRows(tabled);
        // The tabled 0.5 for mvelo appears in row 0 as "0.50", two decimals.
        QCOMPARE(tabled[0].mdc95, QString("0.50"));
        // Removes the mdc group and restores the three-trial baseline, so the next slot reports
        // the own-MDC comparison.
        QSettings(mdcTableIniPath(), QSettings::IniFormat).remove("mdc");
        comparisonPage()->choose({{0, 1, 2}, 5});
    }

    void comparisonReportIsWrittenListedAndShown() {
        QVERIFY(comparisonPage()->comparison());
        const QString pdf =
            publishWith(child<QPushButton>(views().subjectRecord, "pushButtonComparisonReport"));
        QVERIFY(!pdf.isEmpty());
        // The comparison report's file name ends in "_对比.pdf", and the report list must contain
        // it.
        QVERIFY(pdf.endsWith("_对比.pdf"));
        QVERIFY(views().reportFiles->reportPaths().contains(pdf));
        // Publishing switches the main tabs to the report tab, where the viewer shows the one-page
        // report.
        QCOMPARE(window_->mainTabs()->currentIndex(), tabIndex(MainTab::Report));
        QCOMPARE(views().reportViewer->shownPageCount(), 1);
        // Neither the group nor the others may read the report; only owner bits may be set.
        QCOMPARE(QFileInfo(pdf).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());

        const QString text = pdfPageText(pdf, 1);
        QStringList expected = {
            "平衡功能对比报告",
            "受试者唯一码: P001",
            "姓名: 张三",
            "基线（3 次）：2026-03-02 09:00，2026-03-02 09:02，2026-03-02 09:04",
            "复测：2026-04-13 09:00",
            "基线 2026-03-02 09:04",
            "复测 2026-04-13 09:00",
            "Romberg 商（闭眼 / 睁眼）2026-03-02",
            "自身 3 次基线测量"};
        // Each figure's row appears on page 1 as its seven texts joined by single spaces, as the
        // page text is extracted.
        for (const FigureComparison& figure : comparisonPage()->comparison()->figures) {
            const ComparisonRowText row = comparisonRowText(figure);
            expected << QStringList{row.name,          row.baseline, row.followUp, row.change,
                                    row.changePercent, row.mdc95,    row.verdict}
                            .join(' ');
        }
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece + " not in " + text));

        // Vector graphics: the sway plots are lines, the only pictures the small header icons.
        const PdfStructure structure = readPdfStructure(pdf);
        QVERIFY(structure.readable);
        // "l" is the PDF line-to operator; more than 500 of them on page 1 means the sway plots
        // are drawn as paths.
        QVERIFY(operatorCount(structure.pageContents[0], "l") > 500);
        // Every embedded image is at most 240 × 60 = 14400 pixels in area, which leaves room only
        // for small icons.
        for (const PdfImage& image : structure.images)
            QVERIFY2(image.width * image.height <= 240 * 60,
                     qPrintable(QString("a %1 x %2 picture").arg(image.width).arg(image.height)));
        keepReport(pdf, "comparison.pdf");
    }
};

// QTEST_MAIN, not the GUI-less variant, because the window and its widgets need a full
// application.
QTEST_MAIN(SubjectRecordWindowTest)
#include "subject_record_window_test.moc"
