/*
 * Drives the static analysis page. The constructor builds the UI, reads the drawing colours and
 * gives each PaintedWidget a painter that reads the view's members at paint time. As a result,
 * analyzeDataFile only replaces the results and calls repaintPanels. The charts and unit tables
 * draw nothing until analysed_ is set; the other pictures paint from the zeroed results. Resize,
 * show and tab changes each queue a request and start a 50 ms timer. The first timer to fire
 * clears the queue and refits the current tab, so a burst of events leads to one refit.
 */
#include "forcePlateStaticDataAnalysis.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "AnalysisImages.h"
#include "FootFigures.h"
#include "PaintedWidget.h"
#include "PressImage.h"
#include "PressureLegendPainter.h"
#include "StaticBarCharts.h"
#include "StaticPainters.h"
#include "UnitTables.h"
#include "ViewHelpers.h"
#include "ui_forcePlateStaticDataAnalysis.h"

namespace {

// Delay before a refit, so that the layouts have settled.
constexpr int kSettleMs = 50;

}  // namespace

// Only a reference to scale is kept, so the caller's object must outlive the page.
forcePlateStaticDataAnalysis::forcePlateStaticDataAnalysis(const ColorOfPressMap& scale,
                                                           QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::forcePlateStaticDataAnalysis>()), scale_(scale) {
    ui_->setupUi(this);
    for (QWidget* page :
         {ui_->tab1_defaultWidget, ui_->tab2_mainWidgetBox, ui_->tab3_primaryWidgetBox})
        scrollWhenTooSmall(page);
    colours_ = readAnalysisColors(analysisColorsIniPath());
    // The warnings label stays hidden until a recording brings warnings.
    ui_->label_recordingWarnings->hide();
    installPainters();
    connect(ui_->tabWidget, &QTabWidget::currentChanged, this,
            &forcePlateStaticDataAnalysis::slotActionOnTabChangeTo);
    connect(ui_->pushButton_PublishReport, &QPushButton::clicked, this,
            &forcePlateStaticDataAnalysis::slotActionToPublishReport);
}

forcePlateStaticDataAnalysis::~forcePlateStaticDataAnalysis() = default;

void forcePlateStaticDataAnalysis::installPainters() {
    // The feet of the member analysis_. Lambdas holding this reference see each later assignment
    // to analysis_, because the member itself is never replaced.
    const auto& feet = analysis_.feet;
    // Every panel is both given its painter and recorded in panels_, which is the list
    // repaintPanels updates.
    const auto paint = [this](PaintedWidget* panel, PaintedWidget::Painter painter) {
        panel->setPainter(std::move(painter));
        panels_.push_back(panel);
    };
    paint(ui_->label_drawable, [this](QPainter& p, const QRect& r) {
        paintAnalysisImage(p, r, analysisImage_, analysis_, colours_.zoneLine);
    });
    paint(ui_->widget_pressureLegend, [this](QPainter& p, const QRect& r) {
        paintPressureLegend(p, r, scale_, units_.calibration.calibration);
    });
    paint(ui_->widget_footUnits, [this](QPainter& p, const QRect& r) {
        // Guarded so the unit table stays blank while units_ holds only the reset figures.
        if (analysed_) paintFootUnitsTable(p, r, units_);
    });
    paint(ui_->widget_zoneUnits, [this](QPainter& p, const QRect& r) {
        if (analysed_) paintZoneUnitsTable(p, r, units_.statics);
    });
    paint(ui_->openGLWidget_footPercent, [this](QPainter& p, const QRect& r) {
        paintRatioBar(p, r, analysis_, colours_.leftFoot, colours_.rightFoot);
    });
    paint(ui_->widget_footPressureSummary, [this](QPainter& p, const QRect& r) {
        if (analysed_) paintZoneLoadChart(p, r, analysis_, colours_.leftFoot, colours_.rightFoot);
    });
    paint(ui_->widget_footZonePressure, [this](QPainter& p, const QRect& r) {
        if (analysed_) paintPressureChart(p, r, analysis_, colours_.leftFoot, colours_.rightFoot);
    });
    paint(ui_->tab2_openGLWidgetFootShape, [this](QPainter& p, const QRect& r) {
        paintImageWithLines(p, r, analysisImage_, analysis_, {0.4, 0.7});
    });
    paint(ui_->tab3_openGLWidgetFoot, [this](QPainter& p, const QRect& r) {
        paintImageWithLines(p, r, analysisImage_, analysis_, {0.5});
    });
    paint(ui_->tab2_leftFootSamplePic, [&feet](QPainter& p, const QRect& r) {
        paintResultLabel(p, r, kLeftFoot, feet[kLeftFoot].footType);
    });
    paint(ui_->tab2_rightFootSamplePic, [&feet](QPainter& p, const QRect& r) {
        paintResultLabel(p, r, kRightFoot, feet[kRightFoot].footType);
    });
    // Builds a painter for one foot and row that reads the share through the member pointer when
    // it paints. For example, &FootRecord::middle reads feet[side].middle.
    const auto circle = [&feet](FootSide side, ShareRow row, const int FootRecord::*share) {
        return [&feet, side, row, share](QPainter& p, const QRect& r) {
            paintShareCircle(p, r, side, row, feet[side].*share);
        };
    };
    paint(ui_->label_picLeftTopFoot, circle(kLeftFoot, ShareRow::Front, &FootRecord::front));
    paint(ui_->label_picLeftMiddleFoot, circle(kLeftFoot, ShareRow::Middle, &FootRecord::middle));
    paint(ui_->label_picLeftBottomFoot, circle(kLeftFoot, ShareRow::Rear, &FootRecord::rear));
    paint(ui_->label_picRightTopFoot, circle(kRightFoot, ShareRow::Front, &FootRecord::front));
    paint(ui_->label_picRightMiddleFoot, circle(kRightFoot, ShareRow::Middle, &FootRecord::middle));
    paint(ui_->label_picRightBottomFoot, circle(kRightFoot, ShareRow::Rear, &FootRecord::rear));
    paint(ui_->tab2_evaluationSamplePic,
          [](QPainter& p, const QRect& r) { paintClassificationScale(p, r); });
    paint(ui_->tab3_openGLWidgetForce,
          [this](QPainter& p, const QRect& r) { paintRegionShares(p, r, analysis_); });
}

void forcePlateStaticDataAnalysis::repaintPanels() {
    for (PaintedWidget* panel : panels_) panel->update();
}

void forcePlateStaticDataAnalysis::analyzeDataFile(const QString& cacheFolder,
                                                   const LoadedRecording* record) {
    ui_->plainTextEdit_Evaluation->clear();  // written for the previous recording
    // Everything is reset first, so a null or frameless recording leaves zero figures, a null
    // image and no tooltips.
    analysis_ = StaticAnalysis{};
    units_ = UnitFigures{};
    health_ = SensorHealth{};
    analysisImage_ = QImage();
    // Only a recording with at least one frame is analysed.
    analysed_ = record != nullptr && !record->frames.empty();
    if (analysed_) {
        analysis_ = analyzeStatic(record->frames);
        units_ =
            ::unitFigures(analysis_, record->frames, record->calibration, record->subjectWeightKg);
        health_ = record->sensorHealth;
        // The chosen frame index and its sum go to stdout, flushed at once so they appear even if
        // the program stops later.
        std::printf("analyzeDataFile find frame sum index: %d   value: %lld \r\n",
                    analysis_.grids.chosenFrame,
                    static_cast<long long>(analysis_.grids.chosenFrameSum));
        std::fflush(stdout);
        const PressureMatrix& peaks = analysis_.grids.peakGrid;
        // With no cache folder the image is only rendered in memory; otherwise it is written to
        // the folder through writeAnalysisImage.
        analysisImage_ = cacheFolder.isEmpty() ? renderPressImage(scale_, peaks, kAnalysisImageSide)
                                               : writeAnalysisImage(scale_, cacheFolder, peaks);
    }
    const auto area = [this](FootSide side) {
        // Without an analysis both areas read "0".
        return analysed_ ? contactAreaText(analysis_.feet[side].contactArea) : QString("0");
    };
    ui_->label_leftFootAreaValue->setText(area(kLeftFoot));
    ui_->label_rightFootAreaValue->setText(area(kRightFoot));
    // Where the units come from, as the report prints it, for a reader who wants to know.
    ui_->widget_footUnits->setToolTip(analysed_ ? calibrationLine(units_.calibration) : QString());
    // The zone table shows the same calibration line as the foot table.
    ui_->widget_zoneUnits->setToolTip(ui_->widget_footUnits->toolTip());
    // Warnings are always recomputed, even from reset figures; the label shows them one per line
    // and hides when there are none.
    const QStringList warnings = recordingWarnings(health_, units_.calibration, units_.bodyWeight);
    ui_->label_recordingWarnings->setText(warnings.join("\n"));
    ui_->label_recordingWarnings->setVisible(!warnings.isEmpty());
    repaintPanels();
}

void forcePlateStaticDataAnalysis::requestRefit() {
    // Only whether the queue is empty matters, not the value pushed.
    resizeRequests_.push(1);
    QTimer::singleShot(kSettleMs, this, &forcePlateStaticDataAnalysis::slotAction4ResizingWidget);
}

void forcePlateStaticDataAnalysis::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    requestRefit();
}

void forcePlateStaticDataAnalysis::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    requestRefit();
}

void forcePlateStaticDataAnalysis::slotAction4ResizingWidget() {
    // An empty queue means an earlier timer in the same burst has already refitted.
    if (resizeRequests_.empty()) return;
    resizeRequests_ = {};
    switch (ui_->tabWidget->currentIndex()) {
        case 0: {
            // A whole number of pixels per cell, so the zone lines fall on cell edges; the
            // legend stands right of the image at its height.
            const QSize box = ui_->tab1_topWidgetBox->size();
            // The width the legend needs is taken off first. For example, 620 x 520 left over
            // gives the largest multiple of 50 within 610 and 518, which is 500.
            const int side = analysisImageSide(box.width() - kPressureLegendWidth, box.height());
            makeFixedSquare(ui_->label_drawable, side, 2);
            // The legend stands 2 pixels right of the image and is as tall as it.
            ui_->widget_pressureLegend->setGeometry(2 + side, 2, kPressureLegendWidth, side);
            break;
        }
        // Only the first and third tabs are refitted; the others keep their layout sizes.
        case 2: {
            const QSize box = ui_->tab3_footFourAreaWidget->size();
            makeFixedSquare(ui_->tab3_openGLWidgetFoot,
                            std::max(0, std::min(box.width() - 4, box.height() - 2)), 2);
            break;
        }
        default:
            break;
    }
}

// The new index is not needed; the refit reads the current tab itself.
void forcePlateStaticDataAnalysis::slotActionOnTabChangeTo(int) { requestRefit(); }

void forcePlateStaticDataAnalysis::slotOnRefreshColorSettings() {
    colours_ = readAnalysisColors(analysisColorsIniPath());
    repaintPanels();
}

void forcePlateStaticDataAnalysis::slotActionToPublishReport() {
    // The comment sent is the evaluation text as it stands when the button is pressed.
    emit publishRequested(ui_->plainTextEdit_Evaluation->toPlainText());
}
