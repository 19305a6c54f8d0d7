// The static analysis view on a simulated standing recording: figures, the painted image,
// panels and charts, and the colours of "ConfigColor.ini".
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "AnalysisColors.h"
#include "AppConstants.h"
#include "ColorScale.h"
#include "FootFigures.h"
#include "PressureLegendPainter.h"
#include "RecordingLoader.h"
#include "StaticPainters.h"
#include "forcePlateStaticDataAnalysis.h"

namespace {

// grab renders the widget into a pixmap, which is turned into an image so single pixels can be
// read.
QImage grabbed(QWidget* widget) { return widget->grab().toImage(); }

// Counts exact colour matches only, so blended edge pixels do not count; the callers check against
// thresholds such as 100 for this reason.
int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

}  // namespace

// initTestCase loads one simulated two-second recording that every slot reuses; each slot builds
// its own view.
class StaticViewTest : public QObject {
    Q_OBJECT
    QTemporaryDir workDir_;
    QString startDir_;
    // Owns the loaded recording, and the views receive only the raw pointer.
    std::unique_ptr<LoadedRecording> recording_;
    QString cacheFolder_;

    // qFatal stops the whole run, because QVERIFY cannot end a function that returns a pointer.
    template <typename T>
    static T* child(QWidget& view, const char* name) {
        T* found = view.findChild<T*>(name);
        if (found == nullptr) qFatal("no child %s", name);
        return found;
    }
    // Shows view at size, analyses the recording and waits until the image is fitted to its
    // box (a whole number of pixels per cell) with the legend beside it at its height.
    bool analyzeAt(forcePlateStaticDataAnalysis& view, const QSize& size) {
        view.resize(size);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) return false;
        // Analysis runs after the view is shown, so the box sizes the image is fitted to are real.
        view.analyzeDataFile(cacheFolder_, recording_.get());
        QWidget* box = child<QWidget>(view, "tab1_topWidgetBox");
        QWidget* image = child<QWidget>(view, "label_drawable");
        QWidget* legend = child<QWidget>(view, "widget_pressureLegend");
        // qWaitFor polls with events processed for up to 5000 ms and returns false if the layout
        // never matches.
        return QTest::qWaitFor(
            [&] {
                const int side =
                    analysisImageSide(box->width() - kPressureLegendWidth, box->height());
                return side > 0 && image->width() == side && image->height() == side &&
                       legend->geometry() == QRect(image->geometry().topRight() + QPoint(1, 0),
                                                   QSize(kPressureLegendWidth, side));
            },
            5000);
    }

    ColorOfPressMap scale_;

private slots:
    void initTestCase() {
        scale_ = loadProgramColorScale();
        startDir_ = QDir::currentPath();
        QVERIFY(QDir().mkpath(workDir_.filePath("cache/standing")));
        const QString raw = workDir_.filePath("standing.raw");
        QCOMPARE(QProcess::execute(PLATE_SIM_PATH, {"--write-raw", raw, "--seconds", "2"}), 0);
        RecordingLoad load = loadRecording(raw);
        QVERIFY(load.status == RecordingLoad::Status::Loaded);
        recording_ = std::move(load.recording);
        cacheFolder_ = workDir_.filePath("cache/standing");
        QDir::setCurrent(workDir_.path());
    }
    void cleanupTestCase() { QDir::setCurrent(startDir_); }

    void imageSideIsAWholeNumberOfPixelsPerCell_data() {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("side");
        // Results are multiples of 50, the cell count across the image: (612, 530) gives 500 and
        // (570, 900) gives 550.
        QTest::newRow("height limits") << QSize(612, 530) << 500;
        QTest::newRow("width limits") << QSize(570, 900) << 550;
        QTest::newRow("exact multiple") << QSize(510, 502) << 500;
        // Boxes this small give 0, which analyzeAt treats as not yet laid out.
        QTest::newRow("below one cell") << QSize(59, 400) << 0;
        QTest::newRow("too small") << QSize(5, 1) << 0;
    }
    void imageSideIsAWholeNumberOfPixelsPerCell() {
        QFETCH(QSize, box);
        QFETCH(int, side);
        QCOMPARE(analysisImageSide(box.width(), box.height()), side);
    }

    void figuresDoNotDependOnWindowSize() {
        // The figures are computed straight from the frames, with no view, as the reference.
        const StaticAnalysis expected = analyzeStatic(recording_->frames);
        QVERIFY(expected.feet[kLeftFoot].total > 0 && expected.feet[kRightFoot].total > 0);
        int imageSide[2] = {};
        const QSize sizes[2] = {QSize(900, 700), QSize(1500, 1100)};
        for (int i = 0; i < 2; ++i) {
            forcePlateStaticDataAnalysis view(scale_);
            QVERIFY(analyzeAt(view, sizes[i]));
            for (const FootSide side : kFootSides) {
                const FootRecord& shown = view.analysis().feet[side];
                const FootRecord& want = expected.feet[side];
                // Every figure must match at both window sizes, so the widget size has no effect
                // on the analysis.
                QCOMPARE(shown.rect, want.rect);
                QCOMPARE(QVector<double>(shown.zones.begin(), shown.zones.end()),
                         QVector<double>(want.zones.begin(), want.zones.end()));
                QCOMPARE(shown.total, want.total);
                QCOMPARE(shown.share, want.share);
                QCOMPARE(shown.footType, want.footType);
            }
            QCOMPARE(child<QLabel>(view, "label_leftFootAreaValue")->text(),
                     contactAreaText(expected.feet[kLeftFoot].contactArea));
            QCOMPARE(child<QLabel>(view, "label_rightFootAreaValue")->text(),
                     contactAreaText(expected.feet[kRightFoot].contactArea));
            // The analysis image stays 500 x 500; only the label that shows it is scaled.
            QCOMPARE(view.analysisImage().size(), QSize(500, 500));
            imageSide[i] = child<QWidget>(view, "label_drawable")->width();
        }
        // Ensures the two sizes really did show the image at different widths.
        QVERIFY2(imageSide[0] != imageSide[1], "both sizes drew the image alike");
    }

    // Colours from the file, or the defaults when it is missing, on the zone outline, the
    // ratio bar and both charts.
    void drawingsUseTheConfiguredColours_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QColor>("zoneLine");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        // Without a file, the zone line is red and the feet use their default blue and yellow.
        QTest::newRow("missing file")
            << QByteArray() << QColor(255, 0, 0) << QColor(105, 148, 205) << QColor(246, 209, 113);
        QTest::newRow("chosen colours")
            << QByteArray(
                   "[colorSettings]\neightAreaLine=0,200,0\nleftFootPercent=10,20,30\n"
                   "rightFootPercent=200,100,50\n")
            << QColor(0, 200, 0) << QColor(10, 20, 30) << QColor(200, 100, 50);
    }
    void drawingsUseTheConfiguredColours() {
        QFETCH(QByteArray, ini);
        QFETCH(QColor, zoneLine);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        // Any file left by an earlier row is removed, so the "missing file" row really has none.
        QFile::remove(analysisColorsIniPath());
        if (!ini.isEmpty()) {
            QFile file(analysisColorsIniPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        forcePlateStaticDataAnalysis view(scale_);
        QVERIFY(analyzeAt(view, QSize(1115, 802)));
        const QImage image = grabbed(child<QWidget>(view, "label_drawable"));
        // The image is 50 cells wide, so dividing its width by 50 gives pixels per cell.
        const int s = image.width() / 50;  // pixels per cell
        for (const FootSide side : kFootSides) {
            const QRect r = view.analysis().feet[side].rect;
            // A row 55% of the way down the foot box, in integer pixels. With s = 10, r.y() = 5
            // and a height of 29, it is 50 + 10 * 30 * 55 / 100 = 215.
            const int middle = s * r.y() + s * (r.height() + 1) * 55 / 100;
            // The outline is checked on the column at the box's left edge and on the one just past
            // its right edge.
            QCOMPARE(image.pixelColor(s * r.x(), middle), zoneLine);
            QCOMPARE(image.pixelColor(s * (r.x() + r.width() + 1), middle), zoneLine);
        }
        QWidget* bar = child<QWidget>(view, "openGLWidget_footPercent");
        const QImage ratio = grabbed(bar);
        // The left end of the ratio bar takes the left foot's colour and the right end the right
        // foot's, just above the bottom border.
        QCOMPARE(ratio.pixelColor(1, ratio.height() - 2), left);
        QCOMPARE(ratio.pixelColor(ratio.width() - 1, ratio.height() - 2), right);
        // Both charts draw the left and the right foot's bars, each in its colour.
        for (const char* chart : {"widget_footPressureSummary", "widget_footZonePressure"}) {
            const QImage bars = grabbed(child<QWidget>(view, chart));
            // More than 100 exact pixels of each colour shows that both feet are drawn, beyond a
            // few stray pixels.
            QVERIFY2(pixelsOf(bars, left) > 100 && pixelsOf(bars, right) > 100, chart);
        }
    }

    // Every tab painted: screenshots land in /tmp for a look.
    void tabsShowTheirPanels() {
        forcePlateStaticDataAnalysis view(scale_);
        // Tall enough for the region panel's full 640 px, so its lines sit where it draws them.
        QVERIFY(analyzeAt(view, QSize(1115, 950)));
        auto* tabs = child<QTabWidget>(view, "tabWidget");
        // Each page is made current long enough to paint once before the checks below.
        for (int tab = 0; tab < 3; ++tab) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(150);
        }
        tabs->setCurrentIndex(1);
        QTest::qWait(150);
        const QImage front = grabbed(child<QWidget>(view, "label_picLeftTopFoot"));
        // Sampled 70 px in from the right, at half height.
        QCOMPARE(front.pixelColor(front.width() - 70, front.height() / 2), QColor(246, 208, 114));
        const QImage rear = grabbed(child<QWidget>(view, "label_picRightBottomFoot"));
        QCOMPARE(rear.pixelColor(12, rear.height() / 2), QColor(106, 148, 205));
        const QImage scale = grabbed(child<QWidget>(view, "tab2_evaluationSamplePic"));
        QCOMPARE(scale.pixelColor(scale.width() / 2, scale.height() * 58 / 100),
                 QColor(120, 190, 90));
        const QImage shape = grabbed(child<QWidget>(view, "tab2_openGLWidgetFootShape"));
        int coloured = 0;
        // Every 4th pixel is sampled both ways, so each sample stands for 16 pixels.
        for (int y = 0; y < shape.height(); y += 4)
            for (int x = 0; x < shape.width(); x += 4)
                coloured += shape.pixel(x, y) != qRgb(255, 255, 255);
        // The estimated non-white area must exceed a tenth of the widget: for 400 x 400, more than
        // 1000 of the 10000 samples.
        QVERIFY2(coloured * 16 > shape.width() * shape.height() / 10, "no analysis image");
        tabs->setCurrentIndex(2);
        QTest::qWait(150);
        QWidget* regions = child<QWidget>(view, "tab3_openGLWidgetForce");
        // Laid out once the page has settled in its scroll area.
        QTRY_COMPARE(grabbed(regions).pixelColor(101, 150), QColor(Qt::darkBlue));
        const QImage panel = grabbed(regions);
        // Left edge at y 300, inside the panel's 640 px height.
        QCOMPARE(panel.pixelColor(1, 300), QColor(Qt::darkGray));
    }

    void missingOrEmptyRecordingLeavesThePageEmpty() {
        forcePlateStaticDataAnalysis view(scale_);
        // A real analysis is drawn first, so the checks show that the page gets cleared rather
        // than that it was never filled.
        QVERIFY(analyzeAt(view, QSize(1115, 802)));
        LoadedRecording empty;
        // A null recording and an empty one must both leave the page empty.
        for (const LoadedRecording* record : {static_cast<const LoadedRecording*>(nullptr),
                                              static_cast<const LoadedRecording*>(&empty)}) {
            view.analyzeDataFile(cacheFolder_, record);
            // The colours are read from the view, so the check holds whatever "ConfigColor.ini"
            // the previous test left.
            const AnalysisColors colours = view.colours();
            for (const char* chart : {"widget_footPressureSummary", "widget_footZonePressure"}) {
                const QImage bars = grabbed(child<QWidget>(view, chart));
                QCOMPARE(pixelsOf(bars, colours.leftFoot) + pixelsOf(bars, colours.rightFoot), 0);
            }
            QCOMPARE(child<QLabel>(view, "label_leftFootAreaValue")->text(), QString("0"));
            QCOMPARE(view.analysis().feet[kLeftFoot].total, 0);
            // With nothing analysed there is no image, and the centres of the image and ratio bar
            // stay white.
            QVERIFY(view.analysisImage().isNull());
            const QImage image = grabbed(child<QWidget>(view, "label_drawable"));
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
            const QImage ratio = grabbed(child<QWidget>(view, "openGLWidget_footPercent"));
            QCOMPARE(ratio.pixelColor(ratio.width() / 2, ratio.height() / 2), QColor(Qt::white));
        }
    }
};

QTEST_MAIN(StaticViewTest)
#include "static_analysis_view_test.moc"
