/*
 * Loads one recording, runs the balance and posturography analyses on it, and spreads the results
 * over the tabs: frame images with a pressure legend and per-zone loads, a sway plot or
 * plate-scale trajectory drawing, COP charts, a parameter table and the standard measures page.
 * analyzeRecording takes ownership of the recording and refreshes all of them; showFrame updates
 * only the per-frame parts. Signals keep an outside timeline in step with frame count, rate and
 * current frame, and tell it when its controls apply. Resize, show and tab-change events ask for a
 * layout through short timers that are coalesced, and refreshLayout places the overlapping plot,
 * drawing, legends and toggle by hand.
 */
#include "dataAnalysis.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "AnalysisImages.h"
#include "BalanceTables.h"
#include "CopChartSeries.h"
#include "LowpassSetting.h"
#include "PaintedWidget.h"
#include "ParameterTablePainter.h"
#include "PressureLegendPainter.h"
#include "StandardMeasuresPage.h"
#include "SwayPlotWidget.h"
#include "TrajectoryRect.h"
#include "UnitFigures.h"
#include "ViewHelpers.h"
#include "staticTestDrawResult.h"
#include "ui_dataAnalysis.h"

namespace {

// The tab index of the frame page; the timeline's controls are wanted only while it is current.
constexpr int kFramePage = 0;

}  // namespace

dataAnalysis::dataAnalysis(const ColorOfPressMap& scale, QWidget* parent)
    : QWidget(parent), ui_(new Ui::dataAnalysisForm), recentImages_(scale) {
    ui_->setupUi(this);
    ui_->widget_8->hide();
    ui_->label_recordingWarnings->hide();
    // The frame's legend stands in the frame image's right margin, beside the centred image;
    // the plate drawing's right of it.
    ui_->label4PlayingAnalysisedImages->setContentsMargins(0, 0, kPressureLegendWidth, 0);
    for (PaintedWidget* legend : {ui_->widget_frameLegend, ui_->widget_drawingLegend}) {
        // scale is captured by reference, so it must outlive the view; the legends draw nothing
        // until a recording is loaded.
        legend->setPainter([this, &scale](QPainter& painter, const QRect& target) {
            if (loadedRecording_)
                paintPressureLegend(painter, target, scale,
                                    loadedRecording_->calibration.calibration);
        });
        legend->hide();
    }
    connect(ui_->tabWidget, &QTabWidget::currentChanged, this,
            &dataAnalysis::slotActionOnTabChangeTo);
    ui_->widgetOfCopCurve->setStyle(copPositionChartStyle());
    ui_->widgetOfCopSpeed->setStyle(copSpeedChartStyle());
    ui_->widgetParameterTable->setPainter([this](QPainter& painter, const QRect& target) {
        paintParameterTable(painter, target, shownParameterRows());
    });
    setupFramePressureTable(ui_->tableWidget_everyFramePressure);
    connect(ui_->pushButtonPublishReports, &QPushButton::clicked, this,
            &dataAnalysis::slotActionPublishReports);
    ui_->label4ScalerImage->hide();

    // Built before any recording, so analyzePosturographyOf can always read the cut-off from it;
    // it starts with the stored setting.
    standardPage_ = new StandardMeasuresPage(readLowpassSetting(analysisSettingsIniPath()));
    ui_->tabWidget->addTab(standardPage_, "标准参数");
    // The new cut-off is stored first, then the measures are recomputed from the kept sway samples
    // without analysing the frames again, and only then are listeners told.
    connect(standardPage_, &StandardMeasuresPage::lowpassChanged, this, [this](double hz) {
        writeLowpassSetting(analysisSettingsIniPath(), hz);
        analyzePosturographyOf(hz);
        emit lowpassChanged(hz);
    });
    // The sway plot in mm is the page's main plot; the plate-scale drawing stays one click away.
    swayPlot_ = new SwayPlotWidget(ui_->widget_10);
    plateDrawingToggle_ = new QToolButton(ui_->widget_10);
    plateDrawingToggle_->setText("足底平面图");
    plateDrawingToggle_->setCheckable(true);
    // The toggle only swaps which of plot and drawing is visible; refreshLayout does the swap.
    connect(plateDrawingToggle_, &QToolButton::toggled, this, [this] { refreshLayout(); });
}

dataAnalysis::~dataAnalysis() { delete ui_; }

QString dataAnalysis::commentText() const { return ui_->textEdit_Evaluation->toPlainText(); }

void dataAnalysis::slotActionPublishReports() { emit publishRequested(commentText()); }

void dataAnalysis::analyzeRecording(const QString& cacheFolder, LoadedRecording* record) {
    // A null record becomes an empty recording, so every later step may dereference
    // loadedRecording_; the previous recording is freed here.
    loadedRecording_.reset(record ? record : new LoadedRecording);
    // Cached frame images belong to the previous recording and must not be shown for this one.
    recentImages_.clear();
    ui_->textEdit_Evaluation->clear();  // the comment was written for the previous recording
    const LoadedRecording& recording = *loadedRecording_;
    // Rebuilt before showFrame converts the new frames into zone loads with it.
    converter_ = ForceConverter(recording.calibration.calibration);
    showRecordingWarnings();
    // Set before the frames are shown, so an empty recording still reports frame 1 to the
    // timeline.
    currentFrame_ = 1;
    frameCount_ = static_cast<int>(recording.frames.size());

    balance_ = analyzeBalance(recording.frames, recording.frameRate);
    const double rate = balance_.rate.framesPerSecond;
    // A warning about the rate goes to standard output only, not to the user.
    if (!balance_.rate.warning.empty()) std::printf("%s\r\n", balance_.rate.warning.c_str());
    // Must be filled before analyzePosturographyOf, which works on these samples.
    swaySamples_ = copSamplesWithPressure(balance_.results);
    analyzePosturographyOf(standardPage_->lowpassHz());

    // Read once: the drawing stays whole when the recording's cache folder is renamed or
    // removed while it is shown.
    const QString imagePath = analysisImagePath(cacheFolder);
    const QImage background = QFileInfo::exists(imagePath) ? QImage(imagePath) : QImage();
    ui_->widgetOfAnalysisResultPainter->setTrajectory(background, balance_.trajectory,
                                                      fitTrajectoryRect(balance_.trajectory));
    ui_->widgetOfAnalysisResultPainter->update();
    ui_->widgetOfCopCurve->showSeries(copPositionSeries(balance_.trajectory, rate));
    ui_->widgetOfCopSpeed->showSeries(copSpeedSeries(balance_.results, rate));
    ui_->widgetParameterTable->update();

    ui_->widget_frameLegend->setVisible(frameCount_ > 0);
    ui_->widget_frameLegend->update();
    refreshLayout();  // the plate drawing's legend, shown with a recording
    if (frameCount_ > 0) {
        showFrame(1);
    } else {
        ui_->label4PlayingAnalysisedImages->clear();
        frameImage_ = QImage();
    }
    syncTimeline();
    // A failed ellipse decomposition is reported only after everything else is shown.
    if (balance_.ellipse.status == EllipseStatus::DecompositionFailed)
        QMessageBox::warning(this, "提示", QString::fromStdString(balance_.ellipse.message));
}

void dataAnalysis::showFrame(int n) {
    currentFrame_ = n;
    // Frame numbers are 1-based: frame n is frames[n - 1].
    if (!loadedRecording_ || n < 1 || n > frameCount_) return;
    const PressureMatrix& frame = loadedRecording_->frames[static_cast<std::size_t>(n - 1)];
    fillFramePressureTable(ui_->tableWidget_everyFramePressure,
                           frameZoneKilograms(frame, converter_));
    frameImage_ = recentImages_.imageOf(n, frame);
    showFrameImage();
    emit frameShown(n);
}

void dataAnalysis::showFrameImage() {
    // The label ignores its pixmap's size in the layout, so a picture drawn for the label's
    // size never asks for more room and no resize follows from it.
    QLabel* label = ui_->label4PlayingAnalysisedImages;
    const QRect content = label->contentsRect();
    // The image is fitted into the largest centred square of the label's content; 600×400 content
    // gives side 400, placed 100 pixels in from the left.
    const int side = std::min(content.width(), content.height());
    if (frameImage_.isNull() || side <= 0) return;
    label->setPixmap(QPixmap::fromImage(
        frameImage_.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation)));
    const QPoint imageTopLeft(content.x() + (content.width() - side) / 2,
                              content.y() + (content.height() - side) / 2);
    // The legend stands right of the square at the same height, in the margin the constructor
    // reserved.
    ui_->widget_frameLegend->setGeometry(imageTopLeft.x() + side, imageTopLeft.y(),
                                         kPressureLegendWidth, side);
}

void dataAnalysis::syncTimeline() { emit recordingShown(frameCount_, frameRate(), currentFrame_); }

void dataAnalysis::checkAndResetTimelinePlayback() {
    const bool framePage = ui_->tabWidget->currentIndex() == kFramePage;
    emit timelineControlsWanted(framePage);
    // The timeline is resynchronised only when the frame page is the one shown.
    if (framePage) syncTimeline();
}

void dataAnalysis::slotActionOnTabChangeTo(int) {
    requestLayout(50);
    checkAndResetTimelinePlayback();
}

void dataAnalysis::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    requestLayout(10);
    emit onScreen(true);
    checkAndResetTimelinePlayback();
}

void dataAnalysis::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit timelineControlsWanted(false);
    emit onScreen(false);
}

void dataAnalysis::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    requestLayout(50);
}

void dataAnalysis::requestLayout(int delayMs) {
    // Every request queues a marker and starts its own timer; the first timer to fire empties the
    // queue and lays out once, and the later ones find it empty and return. A burst of resizes
    // thus gives one layout, while a request after that layout gives another.
    resizeRequests_.push(1);
    QTimer::singleShot(delayMs, this, &dataAnalysis::slotAction4ResizingWidget);
}

void dataAnalysis::slotAction4ResizingWidget() {
    if (resizeRequests_.empty()) return;
    resizeRequests_ = {};
    refreshLayout();
}

void dataAnalysis::refreshLayout() {
    fitFramePressureColumns(ui_->tableWidget_everyFramePressure);

    // The square is the tab's width less 410 pixels for the right panel, or its height less 10,
    // whichever is smaller, never below 0; a 1200×700 tab gives min(790, 690) = 690.
    const int painterSide =
        std::max(0, std::min(ui_->tab_2->width() - 410, ui_->tab_2->height() - 10));
    swayPlot_->setGeometry(2, 2, painterSide, painterSide);
    const bool plateDrawing = plateDrawingToggle_->isChecked();
    // The plate drawing shows the pressure image: its legend takes the square's right edge.
    const int drawingSide = std::max(0, painterSide - kPressureLegendWidth);
    makeFixedSquare(ui_->widgetOfAnalysisResultPainter, drawingSide, 2);
    ui_->widget_drawingLegend->setGeometry(2 + drawingSide, 2, kPressureLegendWidth, drawingSide);
    // The drawing's legend shows only in drawing mode and only when there are frames to colour.
    ui_->widget_drawingLegend->setVisible(plateDrawing && frameCount_ > 0);
    ui_->widgetOfAnalysisResultPainter->setVisible(plateDrawing);
    swayPlot_->setVisible(!plateDrawing);
    plateDrawingToggle_->move(4, 4);
    plateDrawingToggle_->adjustSize();
    // Keeps the toggle above the plot and drawing that overlap it.
    plateDrawingToggle_->raise();
    // The right panel starts 5 pixels past the square and keeps its own width.
    ui_->widgetRight_2->setGeometry(painterSide + 5, 0, ui_->widgetRight_2->width(),
                                    std::max(0, ui_->tab_2->height() - 10));

    // The frame image is rescaled to the label's new size.
    if (loadedRecording_) showFrameImage();
}

void dataAnalysis::analyzePosturographyOf(double lowpassHz) {
    // Uses the recording's own frameRate field rather than balance_.rate; with no recording the
    // rate passed is 0.
    const double rate = loadedRecording_ ? loadedRecording_->frameRate : 0;
    posturography_ = analyzePosturography(swaySamples_, rate, lowpassHz);
    standardPage_->showOutcome(posturography_);
    swayPlot_->showResults(posturography_.results, QString::fromUtf8(posturography_.reasonChinese));
}

void dataAnalysis::showRomberg(const std::optional<RombergOfDay>& romberg) {
    standardPage_->showRomberg(romberg);
}

void dataAnalysis::showRecordingWarnings() {
    // Only sensor health and calibration feed these warnings; the third argument is passed empty.
    const QStringList warnings =
        recordingWarnings(loadedRecording_->sensorHealth, loadedRecording_->calibration, {});
    QLabel* label = ui_->label_recordingWarnings;
    // The label joins the warnings on one line and the tooltip puts one per line; with none the
    // label is hidden.
    label->setText(warnings.join("；"));
    label->setToolTip(warnings.join("\n"));
    label->setVisible(!warnings.isEmpty());
}

void dataAnalysis::moveOrigin(int dx, int dy) {
    // The public slots move the drawing's origin in steps of 2.
    ui_->widgetOfAnalysisResultPainter->moveOrigin(dx, dy);
    ui_->widgetOfAnalysisResultPainter->update();
}
