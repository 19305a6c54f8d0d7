// The live view's legend, tare and sensor check in the real main window, fed by frames sent over
// loopback to the test's plate port: a standing subject, an empty plate, a plate with a hot cell.
// Run on a laptop screen and a full-HD one; with TESSALY_SCREENSHOT_DIR set, the screen is saved.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "CalibrationFile.h"
#include "ColorScale.h"
#include "DeviceManagement.h"
#include "ForcePlateStaticTest.h"
#include "LivePlateChecks.h"
#include "PladexGrid.h"
#include "PressureLegend.h"
#include "RecordingSensorCheck.h"
#include "SensorHealthDialog.h"
#include "SensorMapWidget.h"
#include "forcePlateUILib.h"
#include "loopback.h"
#include "modal_dialogs.h"
#include "standing_subject.h"
#include "test_folders.h"

namespace {

constexpr std::uint32_t kPlateId = 0x1A2B3C3E;
const QString kSerial = "1A2B3C3E";

enum class Load { Standing, Empty, HotCell };

// What the plate measures: a standing subject, or an empty plate whose cells read a bias of
// 7 with a little noise (one of them hot at the program's row 5, column 6).
plate::SourceFrame measured(Load load, std::uint32_t number, std::mt19937& random) {
    if (load == Load::Standing) return platesim::standingSubjectFrame(number / 100.0, 0);
    plate::SourceFrame frame{};
    std::uniform_int_distribution<int> noise(5, 9);
    for (auto& value : frame) value = static_cast<std::uint16_t>(noise(random));
    if (load == Load::HotCell) frame[pladex::plateIndexOfCallerCell(5, 6)] = 800;
    return frame;
}

}  // namespace

class LiveChecksTest : public QObject {
    Q_OBJECT
    ColorOfPressMap scale_;
    forcePlateUILib* window_ = nullptr;
    std::unique_ptr<testing_support::LoopbackSender> sender_;
    QTimer feed_;
    Load load_ = Load::Standing;
    std::uint32_t frameNumber_ = 0;
    std::mt19937 random_{5};

    ForcePlateStaticTest* live() const { return window_->views().realTime; }
    PressureLegend* legend() const { return live()->legend(); }
    QPushButton* button(const char* name) const { return live()->findChild<QPushButton*>(name); }
    QString plateFile() const { return calibrationFilePath(plateCalibrationFolder(), kSerial); }

    // Switches what the plate measures and lets the frames of the old load pass.
    void measure(Load load) {
        load_ = load;
        QTest::qWait(200);
    }

    // Presses a button of the live view and waits until its check has been told; returns the
    // message box's text (empty when none opened).
    QString pressAndAnswer(const char* name) {
        QSignalSpy finished(window_->views().livePlateChecks, &LivePlateChecks::finished);
        return messageDuring([&] {
                   button(name)->click();
                   finished.wait(15000);
               })
            .text;
    }

    void saveScreen(const QString& name) {
        const QString dir = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QTest::qWait(500);  // drawn on the screen
        QDir().mkpath(dir);
        const QSize size = QGuiApplication::primaryScreen()->size();
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString("%1/%2-%3x%4.png").arg(dir, name).arg(size.width()).arg(size.height()));
    }

private slots:
    void initTestCase() {
        scale_ = loadProgramColorScale();
        window_ = new forcePlateUILib(scale_);
        QTRY_VERIFY(window_->views().livePlateChecks != nullptr);
        sender_ = std::make_unique<testing_support::LoopbackSender>(testPlatePort());
        connect(&feed_, &QTimer::timeout, this, [this] {
            ++frameNumber_;
            sender_->sendFrame(kPlateId, frameNumber_, measured(load_, frameNumber_, random_));
        });
        feed_.start(10);
        DeviceManagement* panel = window_->views().deviceManagement;
        QTRY_VERIFY_WITH_TIMEOUT(
            (panel->onPB_refreshDevice_clicked(), live()->selectedPlate() == kSerial), 5000);
    }

    void cleanupTestCase() {
        feed_.stop();
        delete window_;
    }

    // Beside the picture, inside the display area, the ramp in kPa of the plate's calibration.
    void legendShowsThePlatesKilopascals() {
        QTRY_VERIFY(legend()->isVisible());
        QWidget* picture = live()->findChild<QWidget*>("WIG_camPlot");
        QWidget* area = live()->findChild<QWidget*>("widget");
        QVERIFY(legend()->geometry().left() > picture->geometry().right());
        QVERIFY(area->rect().contains(legend()->geometry()));
        QVERIFY(legend()->height() >= 200);
        saveScreen("live-legend");

        // The default law: 4095 counts are 80.03 kPa; ticks every 10 kPa up to it.
        QVERIFY(!legend()->calibration().calibrated());
        QCOMPARE(int(legend()->ticks().size()), 9);
        QCOMPARE(legend()->ticks().back().kpa, 80.0);
        QVERIFY(qAbs(legend()->ticks()[1].counts - 511.65) < 0.01);

        // A calibrated plate with twice the factor: the same colours stand for twice the kPa.
        QVERIFY(QDir().mkpath(plateCalibrationFolder()));
        QFile file(plateFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[calibration]\nnewtonsPerCount=0.001915361328125\n");
        file.close();
        live()->refreshCalibration();
        QVERIFY(legend()->calibration().calibrated());
        QCOMPARE(legend()->ticks().back().kpa, 160.0);
        QVERIFY(qAbs(legend()->ticks()[1].counts - 511.65) < 0.01);
        QVERIFY(QFile::remove(plateFile()));
        live()->refreshCalibration();
        QVERIFY(!legend()->calibration().calibrated());
    }

    // Somebody on the plate: refused with a message, nothing stored.
    void tareIsRefusedUnderLoad() {
        measure(Load::Standing);
        const QString told = pressAndAnswer("pushButtonTare");
        QVERIFY2(told.contains("负载"), qPrintable(told));
        QVERIFY(!QFile::exists(plateFile()));
    }

    // An empty plate: its mean readings become the zero, stored privately, and the legend
    // shows the plate as calibrated.
    void tareStoresTheEmptyPlatesZero() {
        measure(Load::Empty);
        const QString told = pressAndAnswer("pushButtonTare");
        QVERIFY2(told.contains("清零完成"), qPrintable(told));
        QVERIFY(QFile::exists(plateFile()));
        QCOMPARE(QFile::permissions(plateFile()) & 0x0077, QFileDevice::Permissions());
        const PlateCalibration stored = loadPlateCalibration(plateCalibrationFolder(), kSerial);
        QVERIFY(stored.calibrated());
        QCOMPARE(int(stored.offset.size()), 2500);
        QVERIFY(qAbs(stored.offset[50 * 20 + 20] - 7) < 1);
        QVERIFY(legend()->calibration().calibrated());
        QCOMPARE(legend()->calibration().offset, stored.offset);
    }

    // The last seconds of the plate, checked as a recording would hold them: the hot cell shows
    // on the map at the row and column the program names it by.
    void sensorCheckShowsTheHotCell() {
        measure(Load::HotCell);
        QStringList listed;
        CellState state = CellState::Ok;
        QSignalSpy finished(window_->views().livePlateChecks, &LivePlateChecks::finished);
        answeringModal<SensorHealthDialog>(
            [&](SensorHealthDialog* dialog) {
                listed = dialog->listedCells();
                state = dialog->map()->stateAt(5, 6);
                QTest::qWait(100);
                saveScreen("sensor-check");
                dialog->reject();
            },
            [&] {
                button("pushButtonSensorCheck")->click();
                finished.wait(20000);
            });
        QCOMPARE(listed, QStringList{"常高 (5, 6)"});
        QCOMPARE(state, CellState::Hot);
    }

    // No frames from the plate: the check gives up with a message.
    void noFramesIsTold() {
        feed_.stop();
        QTest::qWait(300);
        QSignalSpy finished(window_->views().livePlateChecks, &LivePlateChecks::finished);
        const QString told = messageDuring([&] {
                                 window_->views().livePlateChecks->tare(kSerial);
                                 finished.wait(LivePlateChecks::kWaitMs + 5000);
                             }).text;
        QVERIFY2(told.contains(kSerial), qPrintable(told));
        feed_.start(10);
    }

    // A recording's check from the main window's action names the file and its cells.
    void recordingCheckListsItsCells() {
        QTemporaryDir dir;
        const QString path = dir.filePath("faulty.raw");
        QCOMPARE(
            QProcess::execute(PLATE_SIM_PATH, {"--write-raw", path, "--seconds", "1",
                                               "--dead-cells", "33,12", "--hot-cells", "25,25"}),
            0);
        QStringList listed;
        answeringModal<SensorHealthDialog>(
            [&](SensorHealthDialog* dialog) {
                listed = dialog->listedCells();
                dialog->reject();
            },
            [&] { showRecordingSensorCheck(window_, path); });
        QCOMPARE(listed, (QStringList{"无响应 (33, 12)", "常高 (25, 25)"}));
        const QString refused =
            messageDuring([&] { showRecordingSensorCheck(window_, dir.path()); }).text;
        QVERIFY(!refused.isEmpty());
    }
};

QTEST_MAIN(LiveChecksTest)
#include "live_checks_test.moc"
