// The balance view with its painter, charts, tables, frame images and timeline coupling, in a
// temporary working folder. Needs an X display (the painter is an OpenGL widget).
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "AnalysisResults.h"
#include "ColorScale.h"
#include "CopChartWidget.h"
#include "FrameZoneLoads.h"
#include "PressImage.h"
#include "SwayPlotWidget.h"
#include "ViewWiring.h"
#include "balance_frames.h"
#include "dataAnalysis.h"
#include "standing_frames.h"
#include "staticTestDrawResult.h"
#include "timeLine.h"

namespace {

// Builds a heap recording from the frames, with the frame count taken from the vector size. Each
// test hands it straight to analyzeRecording. The default rate is 200 frames per second.
LoadedRecording* recordingOf(std::vector<PressureMatrix> frames, std::uint16_t rate = 200) {
    auto* record = new LoadedRecording;
    record->frameRate = rate;
    record->frameCount = static_cast<std::int32_t>(frames.size());
    record->frames = std::move(frames);
    return record;
}

// Visits every pixel once. Callers pass either an exact colour or a threshold test, because
// antialiased lines come in many shades.
int countPixels(const QImage& image, const std::function<bool(QColor)>& match) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += match(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

}  // namespace

// One window is shared by every slot: three placeholder tabs, the view as tab 3, and a timeline
// wired to it. Slots run in order, and each analyzeRecording replaces the previous recording.
class BalanceViewTest : public QObject {
    Q_OBJECT
    QTemporaryDir workDir_;
    // Restored at the end, because initTestCase moves the working directory into workDir_.
    QString startDir_;
    // Loaded once and used both by the view and when rendering the images the view should show.
    ColorOfPressMap scale_;
    QTabWidget tabs_;
    dataAnalysis* view_ = nullptr;
    timeLine* bar_ = nullptr;

    // A relative Resources/cache folder under the temporary working folder, created if it is
    // missing.
    QString cacheFolder(const QString& name) const {
        const QString folder = workDir_.filePath("Resources/cache/" + name);
        QDir().mkpath(folder);
        return folder;
    }
    // Looks up widgets by object name. A wrong name gives null and the test crashes at the call.
    QTableWidget* table(const char* name) const { return view_->findChild<QTableWidget*>(name); }
    const ChartSeries& chart(const char* name) const {
        return view_->findChild<CopChartWidget*>(name)->series();
    }
    QTabWidget* innerTabs() const { return view_->findChild<QTabWidget*>("tabWidget"); }
    staticTestDrawResult* painter() const {
        return view_->findChild<staticTestDrawResult*>("widgetOfAnalysisResultPainter");
    }
    QString cell(const char* tableName, int row, int column) const {
        return table(tableName)->item(row, column)->text();
    }
    // Weighs the frame's zones with a default calibration and expects each of the 9 zones in table
    // rows 2 to 10, with column 1 plus the foot side, shown with two decimals.
    void verifyZoneTableShows(const PressureMatrix& frame) {
        const auto loads = frameZoneKilograms(frame, ForceConverter(PlateCalibration{}));
        for (int i = 0; i < 9; ++i)
            for (FootSide side : kFootSides)
                QCOMPARE(cell("tableWidget_everyFramePressure", 2 + i, 1 + side),
                         QString::number(loads[side][i], 'f', 2));  // kg
    }
    // Saves a screenshot only when BALANCE_VIEW_SHOTS names a folder, so normal runs write
    // nothing.
    void saveShot(const QString& name) {
        const QString folder = qEnvironmentVariable("BALANCE_VIEW_SHOTS");
        if (!folder.isEmpty()) view_->grab().save(folder + "/" + name);
    }

private slots:
    // The working folder changes before the view is built, so its relative paths resolve inside
    // the temporary folder.
    void initTestCase() {
        scale_ = loadProgramColorScale();
        startDir_ = QDir::currentPath();
        QDir::setCurrent(workDir_.path());
        for (const char* title : {"实时", "静态", "平衡"}) tabs_.addTab(new QWidget, title);
        view_ = new dataAnalysis(scale_);
        tabs_.addTab(view_, "平衡分析");
        bar_ = new timeLine(nullptr, nullptr, &tabs_);
        // Playback is wired once here, and every later slot relies on the slider driving the view.
        connectPlayback(*view_, *bar_);  // as the main window wires them
        tabs_.resize(1300, 950);
        // Starts on a placeholder tab, so the view is hidden until a test selects tab 3.
        tabs_.setCurrentIndex(2);
        tabs_.show();
        // The painter is an OpenGL widget and needs an exposed window before it can draw.
        QVERIFY(QTest::qWaitForWindowExposed(&tabs_));
    }

    void cleanupTestCase() { QDir::setCurrent(startDir_); }

    // Showing the view selects inner tab 1. The timeline controls show only on inner tab 0, and
    // only while the view is visible.
    void innerTabDecidesTheTimelineControls() {
        tabs_.setCurrentIndex(3);
        QCOMPARE(innerTabs()->currentIndex(), 1);
        QVERIFY(!bar_->timelineControlsVisible());
        innerTabs()->setCurrentIndex(0);
        QVERIFY(bar_->timelineControlsVisible());
        innerTabs()->setCurrentIndex(1);
        QVERIFY(!bar_->timelineControlsVisible());
        tabs_.setCurrentIndex(0);  // hiding the view hides the controls too
        QVERIFY(!bar_->timelineControlsVisible());
    }

    // The standard measures page lists every measure under its group, and the sway plot on
    // the results page draws the trajectory and the prediction ellipse; a recording shorter
    // than two seconds says so on both.
    void standardMeasuresPageAndSwayPlot() {
        // 400 frames at 100 Hz are 4 s, enough for the standard measures.
        tabs_.setCurrentIndex(3);
        view_->analyzeRecording(cacheFolder("measures"),
                                recordingOf(standingRecording(400, 100), 100));
        QVERIFY(view_->posturography().results);
        auto* tree = view_->findChild<QTreeWidget*>("treeMeasures");
        QCOMPARE(tree->topLevelItemCount(), 3);
        int measures = 0;
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            measures += tree->topLevelItem(g)->childCount();
        QCOMPARE(measures, 38);
        QVERIFY(!tree->topLevelItem(0)->child(0)->toolTip(0).isEmpty());
        QVERIFY(view_->findChild<QLabel*>("labelPreprocessing")->text().contains("低通 10 Hz"));

        innerTabs()->setCurrentIndex(1);
        auto* plot = view_->findChild<SwayPlotWidget*>();
        QTRY_VERIFY(plot->isVisible() && plot->width() > 100);
        const QImage drawn = plot->grab().toImage();
        // (210, 40, 40) is the ellipse's exact red.
        QVERIFY(countPixels(drawn, [](QColor c) { return c == QColor(210, 40, 40); }) > 50);
        // The trajectory's antialiased blue, whatever its shade.
        QVERIFY(countPixels(drawn, [](QColor c) { return c.blue() > c.red() + 80; }) > 20);

        // 150 frames at 100 Hz are 1.5 s, below the two-second minimum. The results go away and
        // the tree is emptied.
        view_->analyzeRecording(QString(), recordingOf(standingRecording(150, 100), 100));
        QVERIFY(!view_->posturography().results);
        QCOMPARE(view_->findChild<QLabel*>("labelPreprocessing")->text(), QString("记录太短"));
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    void analysisFillsChartsTablesAndPainter() {
        tabs_.setCurrentIndex(3);
        const std::vector<PressureMatrix> frames = standingRecording(400, 100);
        view_->analyzeRecording(cacheFolder("standing"), recordingOf(frames, 100));

        // The figures below follow the same order as the eight rows of the parameter table.
        const AnalysisResults& results = view_->results();
        QVERIFY(results.ellipseArea > 0 && results.pathLength > 0);
        const double figures[] = {results.ellipseArea, results.ellipseAxisA, results.ellipseAxisB,
                                  results.pathLength,  results.meanSpeedY,   results.meanSpeedX,
                                  results.maxSpeedY,   results.maxSpeedX};
        // mm² and mm with one decimal, cm/s with two.
        const int decimals[] = {1, 1, 1, 1, 2, 2, 2, 2};
        const std::vector<ParameterRow> rows = view_->shownParameterRows();
        QCOMPARE(rows.size(), std::size_t(8));
        // For example, an ellipse area of 307.42 mm² is shown as "307.4", and a speed of 46.666
        // cm/s as "46.67".
        for (int i = 0; i < 8; ++i)
            QCOMPARE(rows[i].value, QString::number(figures[i], 'f', decimals[i]));
        // The axis rows hold the ellipse's full axes, not movements along X and Y.
        QCOMPARE(rows[1].name, QString("椭圆长轴(毫米)"));
        QCOMPARE(rows[2].name, QString("椭圆短轴(毫米)"));

        // Position chart: every frame, at k / rate seconds (100 frames per second here).
        const ChartSeries& position = chart("widgetOfCopCurve");
        QCOMPARE(position.graphs.size(), 2);
        QCOMPARE(position.graphs[0].size(), 400);
        // The last of 400 frames at 100 Hz sits at 3.99 s.
        QCOMPARE(position.time.last(), 399 / 100.0);
        QCOMPARE(position.graphs[1].first(), results.copMillimetres[0].second);
        const ChartSeries& speed = chart("widgetOfCopSpeed");
        // The third speed graph, named "S", carries the path speed, one point per entry of
        // copSpeedPath.
        QCOMPARE(speed.graphs.size(), 3);
        QCOMPARE(speed.graphs[2].size(), results.copSpeedPath.size());
        QCOMPARE(view_->findChild<CopChartWidget*>("widgetOfCopSpeed")->style().graphs[2].name,
                 QString("S"));

        verifyZoneTableShows(frames[0]);
        QVERIFY(cell("tableWidget_everyFramePressure", 2, 1).toDouble() > 0);
        // The timeline takes its length from the analysed recording.
        QCOMPARE(bar_->totalFrames(), 400);

        // The drawing: white without an analysis image, the yellow trajectory, the red ellipse.
        QTest::qWait(100);
        saveShot("balance_results.png");
        // Reads the OpenGL framebuffer, since grabbing the widget would not give the GL drawing.
        const QImage drawing = painter()->grabFramebuffer();
        if (!qEnvironmentVariable("BALANCE_VIEW_SHOTS").isEmpty())
            drawing.save(qEnvironmentVariable("BALANCE_VIEW_SHOTS") + "/drawing.png");
        const auto isYellow = [](QColor c) {
            return c.red() > 200 && c.green() > 200 && c.blue() < 80;
        };
        const auto isRed = [](QColor c) {
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        QVERIFY(countPixels(drawing, isYellow) > 20);
        QVERIFY(countPixels(drawing, isRed) > 20);
        // No analysis image was saved in the cache folder, so the corner stays white.
        QCOMPARE(drawing.pixelColor(1, 1), QColor(Qt::white));
    }

    void timelineStepsFramesAndTheZoneTableFollows() {
        std::vector<PressureMatrix> frames = standingRecording(6, 100);
        // frames[3] is the frame shown as number 4.
        frames[3] = balancetest::kEmptyFrame;
        // No cache folder, so no thumbnails: every frame is drawn directly.
        view_->analyzeRecording(QString(), recordingOf(frames));
        tabs_.setCurrentIndex(3);
        innerTabs()->setCurrentIndex(0);
        QTest::qWait(100);
        // Slider values are 1-based: value n shows frames[n − 1].
        auto* slider = bar_->findChild<QSlider*>("horizontalSlider");
        for (int n : {2, 4, 5}) {
            slider->setValue(n);
            QCOMPARE(view_->currentFrame(), n);
            verifyZoneTableShows(frames[n - 1]);
            const QLabel* image = view_->findChild<QLabel*>("label4PlayingAnalysisedImages");
            QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());
            if (n != 4) continue;
            for (int row = 2; row <= 10; ++row)  // frame 4 has no pressure
                for (int column : {1, 2})
                    QCOMPARE(cell("tableWidget_everyFramePressure", row, column), QString("0.00"));
        }
        saveShot("balance_frames.png");
        innerTabs()->setCurrentIndex(1);
    }

    // The frame table's kilograms are the recording's calibration's newtons over g: 10240
    // counts are 1 kg by default, half as much through a law of half the factor, and an offset
    // comes off every loaded cell. Two rectangular feet: left 8 x 20 cells of 1024 counts,
    // right 8 x 22 cells of 2048.
    void frameTableWeighsThroughTheRecordingsCalibration_data() {
        // Expected kilograms: left 160 cells × 1024 = 163840 counts, which is 16.00 kg at 10240
        // counts per kg. Right 176 × 2048 = 360448, which is 35.20 kg. Half the factor halves
        // both. An offset of 64 gives 160 × 960 / 10240 = 15.00 and 176 × 1984 / 10240 = 34.10.
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("default") << 1.0 << 0.0 << "16.00"
                                 << "35.20";
        QTest::newRow("half the factor") << 0.5 << 0.0 << "8.00"
                                         << "17.60";
        QTest::newRow("offset of 64 counts") << 1.0 << 64.0 << "15.00"
                                             << "34.10";
    }
    void frameTableWeighsThroughTheRecordingsCalibration() {
        QFETCH(double, factor);
        QFETCH(double, offset);
        QFETCH(QString, left);
        QFETCH(QString, right);
        PressureMatrix feet;
        for (int r = 10; r < 30; ++r)
            for (int c = 8; c < 16; ++c) feet.at(r, c) = 1024;
        for (int r = 10; r < 32; ++r)
            for (int c = 34; c < 42; ++c) feet.at(r, c) = 2048;
        LoadedRecording* record = recordingOf({feet, feet});
        PlateCalibration& calibration = record->calibration.calibration;
        // Marked as coming from a file, so the view weighs through this recording's calibration.
        calibration.source = PlateCalibration::Source::File;
        calibration.newtonsPerCount *= factor;
        // The offset is set for every cell, but only when one is asked for.
        if (offset > 0) calibration.offset.assign(PressureMatrix::kCells, offset);
        view_->analyzeRecording(QString(), record);
        QCOMPARE(cell("tableWidget_everyFramePressure", 2, 1), left);  // "合计" of each foot
        QCOMPARE(cell("tableWidget_everyFramePressure", 2, 2), right);
    }

    void badRecordingsAreHandled_data() {
        QTest::addColumn<int>("pressedFrames");
        QTest::addColumn<int>("emptyFrames");
        QTest::addColumn<int>("rate");
        QTest::newRow("no frames") << 0 << 0 << 200;
        QTest::newRow("no pressure") << 0 << 5 << 200;
        QTest::newRow("one frame with pressure") << 1 << 3 << 200;
        QTest::newRow("rate 0") << 20 << 0 << 0;
    }
    void badRecordingsAreHandled() {
        QFETCH(int, pressedFrames);
        QFETCH(int, emptyFrames);
        QFETCH(int, rate);
        // Pressed frames come first, and resize appends default, empty frames after them.
        std::vector<PressureMatrix> frames = standingRecording(pressedFrames, 100);
        frames.resize(frames.size() + emptyFrames);
        view_->analyzeRecording(QString(), recordingOf(frames, static_cast<std::uint16_t>(rate)));

        QCOMPARE(view_->frameCount(), pressedFrames + emptyFrames);
        const ChartSeries& position = chart("widgetOfCopCurve");
        QCOMPARE(position.time.size(), pressedFrames + emptyFrames);
        // Fewer than two pressed frames leave only the insufficient-data text in the first row.
        const bool enough = pressedFrames >= 2;
        const std::vector<ParameterRow> rows = view_->shownParameterRows();
        QCOMPARE(rows[0].value == "数据不足", !enough);
        QCOMPARE(rows[3].value.isEmpty(), false);
        // 20 frames at a stored rate of 0: the last time 19 / 200 = 0.095 s shows that 200 is
        // used.
        if (rate == 0)  // read as the rate every file is written with
            QCOMPARE(position.time.last(), 19 / 200.0);
        view_->showFrame(pressedFrames + emptyFrames + 1);  // outside: ignored
        // Even for these recordings the painter still yields a framebuffer.
        QCOMPARE(painter()->grabFramebuffer().isNull(), false);
    }

    // Frames are drawn from the recording when shown, the same picture again when shown again,
    // and nothing goes into the cache folder.
    void framesAreDrawnWithoutFiles() {
        const QString folder = cacheFolder("drawn");
        const std::vector<PressureMatrix> frames = standingRecording(40, 100);
        view_->analyzeRecording(folder, recordingOf(frames));
        tabs_.setCurrentIndex(3);
        innerTabs()->setCurrentIndex(0);
        const QLabel* image = view_->findChild<QLabel*>("label4PlayingAnalysisedImages");
        QTRY_VERIFY(image->width() > 100);
        QImage first;
        for (int n : {1, 20, 40, 30, 20, 1}) {  // more frames than are kept in memory, and back
            view_->showFrame(n);
            const QImage shown = image->pixmap(Qt::ReturnByValue).toImage();
            const int side = std::min(image->width(), image->height());
            // The image the view should show: the frame rendered at kFrameImageSide, scaled fast
            // to the label's smaller side and put into the shown image's format, so the comparison
            // is pixel for pixel.
            const QImage expected =
                renderPressImage(scale_, frames[n - 1], kFrameImageSide)
                    .scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation)
                    .convertToFormat(shown.format());
            QCOMPARE(shown, expected);
            if (n == 1 && first.isNull()) first = shown;
        }
        // After the walk out and back, frame 1 looks exactly as it did the first time.
        QCOMPARE(image->pixmap(Qt::ReturnByValue).toImage(), first);
        // Showing frames must not write anything into the cache folder.
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
        innerTabs()->setCurrentIndex(1);
    }

    // The drawing keeps the analysis image it was given, so renaming or deleting the recording
    // (and its cache folder with it) while it is shown changes nothing on screen.
    void trajectoryBackgroundOutlivesTheCacheFolder() {
        const QString folder = cacheFolder("background");
        // A solid green analysis image, easy to tell from the white default background.
        QImage green(500, 500, QImage::Format_RGB32);
        green.fill(QColor(0, 200, 0));
        QVERIFY(green.save(folder + "/analysis.jpg"));
        view_->analyzeRecording(folder, recordingOf(standingRecording(50, 100)));
        // The folder is removed after analysis, before the results tab is drawn.
        QVERIFY(QDir(folder).removeRecursively());
        innerTabs()->setCurrentIndex(1);
        painter()->update();
        const QColor corner = painter()->grabFramebuffer().pixelColor(1, 1);
        // JPEG changes the exact shade, so the corner is checked with thresholds.
        QVERIFY2(corner.green() > 150 && corner.red() < 60, qPrintable(corner.name()));
    }

    void recentFrameImagesKeepTheLastFew() {
        const std::vector<PressureMatrix> frames = standingRecording(12, 100);
        RecentFrameImages recent(scale_);
        // Twelve frames are offered to the cache, which holds no more than kCapacity of them.
        for (int n = 1; n <= 12; ++n) recent.imageOf(n, frames[n - 1]);
        QCOMPARE(recent.size(), RecentFrameImages::kCapacity);
        // A kept image is given back as it was, even when asked with another frame's data.
        QCOMPARE(recent.imageOf(12, frames[0]),
                 renderPressImage(scale_, frames[11], kFrameImageSide));
        QCOMPARE(recent.imageOf(1, frames[0]),
                 renderPressImage(scale_, frames[0], kFrameImageSide));
        QCOMPARE(recent.size(), RecentFrameImages::kCapacity);
        // clear empties the cache completely.
        recent.clear();
        QCOMPARE(recent.size(), std::size_t{0});
    }

    // The slots are called by name through the meta-object, as a connected button would call them.
    // Two moves right and one down give (4, 2), so each move shifts by 2.
    void originSlotsMoveThePainter() {
        for (const char* slot : {"onPointMoveRight", "onPointMoveRight", "onPointMoveDown"})
            QVERIFY(QMetaObject::invokeMethod(view_, slot));
        QCOMPARE(painter()->originOffset(), QPoint(4, 2));
        QVERIFY(QMetaObject::invokeMethod(view_, "onPointMoveLeft"));
        QVERIFY(QMetaObject::invokeMethod(view_, "onPointMoveUp"));
        // The offset is cumulative: one left and one up from (4, 2) give (2, 0).
        QCOMPARE(painter()->originOffset(), QPoint(2, 0));
    }
};

// Needs a full QApplication, because the test shows widgets and an OpenGL painter.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BalanceViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "balance_view_test.moc"
