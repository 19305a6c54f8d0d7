/*
 * Implements the real-time plate page. It fills the plate choice, turns the tare and sensor-check
 * buttons into signals that carry the chosen serial, and lays out the display area. Show and
 * resize events, and each new device list, queue a layout request in pendingLayoutRequests_.
 * slotAction4ResizingWidget runs the layout once for all queued requests and then clears them. The
 * layout shows the placeholder, the square live picture with its legend, or the value table,
 * depending on whether a plate is listed, whether the real-time tab is active and whether table
 * mode is on. The recording frame is then placed around whichever is shown.
 */
#include "ForcePlateStaticTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QListView>
#include <QTimer>
#include <algorithm>

#include "AppFolders.h"
#include "CalibrationFile.h"
#include "PressureLegend.h"
#include "ViewHelpers.h"
#include "libTavloWidget.h"
#include "ui_ForcePlateStaticTest.h"

namespace {
constexpr int kGridSide = 50;
constexpr int kTableColumnWidth = 40;
constexpr int kRecordingFrameWidth = 2;
constexpr int kLegendGap = 8;
}  // namespace

ForcePlateStaticTest::ForcePlateStaticTest(const ColorOfPressMap& scale, QWidget* parent)
    : QWidget(parent), ui_(new Ui::signalPlatStaticTest) {
    ui_->setupUi(this);
    // The legend is a child of the display area, so the geometry set on it later is in that area's
    // coordinates.
    legend_ = new PressureLegend(scale, ui_->widget);
    legend_->hide();
    // Any change of the chosen text reloads the calibration shown by the legend. That includes the
    // clear and refill in setDeviceList.
    connect(ui_->CBX_devices, &QComboBox::currentTextChanged, this,
            &ForcePlateStaticTest::refreshCalibration);
    connect(ui_->pushButtonTare, &QPushButton::clicked, this,
            [this] { emit tareRequested(selectedPlate()); });
    connect(ui_->pushButtonSensorCheck, &QPushButton::clicked, this,
            [this] { emit sensorCheckRequested(selectedPlate()); });
    // Lies beneath the picture and shows as a ring around it: nothing is drawn over the
    // OpenGL picture itself.
    recordingFrame_ = new QFrame(ui_->widget);
    recordingFrame_->setObjectName("recordingFrame");
    recordingFrame_->setStyleSheet(QString("QFrame#recordingFrame{border:%1px solid rgb(220,0,0);}")
                                       .arg(kRecordingFrameWidth));
    recordingFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    recordingFrame_->hide();
    for (QComboBox* box : {ui_->CBX_devices, ui_->comboBoxMeasureModel, ui_->comboBoxMeasureTime})
        box->setView(new QListView(box));
    ui_->CBX_devices->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui_->WIG_camPlot->hide();
    ui_->tableWidget->setRowCount(kGridSide);
    ui_->tableWidget->setColumnCount(kGridSide);
    for (int c = 0; c < kGridSide; ++c) ui_->tableWidget->setColumnWidth(c, kTableColumnWidth);
    // The marker is the user's (config folder); beside the program it still counts.
    tableMode_ = QFile::exists(appFolders().config + "/table.key") ||
                 QFile::exists(QCoreApplication::applicationDirPath() + "/table.key");
    // Forced, because no request is queued yet at construction. With no plate listed it shows the
    // placeholder.
    slotAction4ResizingWidget(true);
}

ForcePlateStaticTest::~ForcePlateStaticTest() { delete ui_; }

void ForcePlateStaticTest::setDeviceList(const QList<QPair<QString, QString>>& devices) {
    ui_->CBX_devices->clear();
    for (const auto& device : devices) ui_->CBX_devices->addItem(device.first);
    platePresent_ = !devices.isEmpty();
    ui_->pushButtonTare->setEnabled(platePresent_);
    ui_->pushButtonSensorCheck->setEnabled(platePresent_);
    // Queues a request so that the unforced layout call below actually runs and shows or hides the
    // picture for the new list.
    pendingLayoutRequests_.append('1');
    slotAction4ResizingWidget(false);
}

libTavloWidget* ForcePlateStaticTest::getCamPlot() const { return ui_->WIG_camPlot; }

QString ForcePlateStaticTest::selectedPlate() const { return ui_->CBX_devices->currentText(); }

void ForcePlateStaticTest::refreshCalibration() {
    legend_->setCalibration(loadPlateCalibration(plateCalibrationFolder(), selectedPlate()));
}

QTableWidget* ForcePlateStaticTest::valueTable() const { return ui_->tableWidget; }

int ForcePlateStaticTest::measureModeIndex() const {
    return ui_->comboBoxMeasureModel->currentIndex();
}
int ForcePlateStaticTest::measureTimeIndex() const {
    return ui_->comboBoxMeasureTime->currentIndex();
}
QString ForcePlateStaticTest::measureTimeText() const {
    return ui_->comboBoxMeasureTime->currentText();
}

void ForcePlateStaticTest::setMeasureChoicesEnabled(bool enabled) {
    ui_->comboBoxMeasureModel->setEnabled(enabled);
    ui_->comboBoxMeasureTime->setEnabled(enabled);
}

void ForcePlateStaticTest::setRecordingMarked(bool marked) {
    recordingFrame_->setVisible(marked);
    placeRecordingFrame();
}

// isVisibleTo(this) reports the frame's own shown state relative to the page. The mark therefore
// reads true even while the page itself is hidden.
bool ForcePlateStaticTest::isRecordingMarked() const { return recordingFrame_->isVisibleTo(this); }

void ForcePlateStaticTest::placeRecordingFrame() {
    // In table mode the frame is raised above the table. Otherwise it is lowered behind the live
    // picture, so only the part outside the picture shows.
    QWidget* shown = tableMode_ ? ui_->widget_2 : static_cast<QWidget*>(ui_->WIG_camPlot);
    const int m = kRecordingFrameWidth;
    // The rectangle grows by the border width on every side, so the border falls just outside the
    // shown widget.
    recordingFrame_->setGeometry(shown->geometry().adjusted(-m, -m, m, m));
    if (tableMode_)
        recordingFrame_->raise();
    else
        recordingFrame_->lower();
}

bool ForcePlateStaticTest::platePresent() const { return platePresent_; }

// Deferred through single-shot timers so that a burst of show and resize events leads to one
// layout after the burst.
void ForcePlateStaticTest::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    pendingLayoutRequests_.append('1');
    QTimer::singleShot(10, this, QOverload<>::of(&ForcePlateStaticTest::slotAction4ResizingWidget));
}

void ForcePlateStaticTest::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pendingLayoutRequests_.append('1');
    // Resizes wait 50 ms, against 10 ms for a show.
    QTimer::singleShot(50, this, QOverload<>::of(&ForcePlateStaticTest::slotAction4ResizingWidget));
}

void ForcePlateStaticTest::slotAction4ResizingWidget() { slotAction4ResizingWidget(false); }

void ForcePlateStaticTest::slotAction4ResizingWidget(int force) {
    // Timers whose request was already handled find the queue empty and return at once. Passing
    // force skips this check.
    if (pendingLayoutRequests_.isEmpty() && !force) return;
    pendingLayoutRequests_.clear();
    // A 10 px strip is left free on the right and bottom of the display area.
    const int w = ui_->widget->width() - 10;
    const int h = ui_->widget->height() - 10;
    QWidget* const picture = ui_->WIG_camPlot;
    QWidget* const table = ui_->widget_2;
    QWidget* const placeholder = ui_->widget_Placeholder;

    legend_->hide();
    if (!platePresent()) {
        picture->hide();
        table->hide();
        placeholder->show();
        placeholder->setGeometry(0, 0, w, h);
        return;
    }
    picture->show();
    table->show();
    // With the real-time tab active and table mode off, the picture and legend are shown. In table
    // mode the table fills the area, and the picture is hidden on the real-time tab. Otherwise the
    // placeholder covers the area.
    if (realTimeTabActive_ && !tableMode_) {
        placeholder->hide();
        table->hide();
        // The legend stands right of the picture, which takes what is left.
        const int side = std::max(0, std::min(w - kPressureLegendWidth - kLegendGap, h));
        makeFixedSquare(picture, side, 2);
        legend_->setGeometry(2 + side + kLegendGap, 2, kPressureLegendWidth, side);
        legend_->show();
        placeRecordingFrame();
    } else if (tableMode_) {
        placeholder->hide();
        if (realTimeTabActive_) picture->hide();
        table->setGeometry(0, 0, w, h);
        placeRecordingFrame();
    } else {
        table->hide();
        placeholder->show();
        placeholder->setGeometry(0, 0, w, h);
    }
}
