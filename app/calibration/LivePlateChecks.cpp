/*
 * Runs one job at a time against the acquisition session. tare or checkSensors goes through start,
 * which records the job and serial, asks the session for that plate's next frames and arms a
 * single-shot timer. framesCollected, for the matching serial, stops the timer and finishes the
 * job; if the timer fires first, it drops the job and warns. Every path ends in tell or the sensor
 * dialog, and both emit finished.
 */
#include "LivePlateChecks.h"

#include <QDateTime>
#include <QMessageBox>
#include <QTimer>

#include "AcquisitionSession.h"
#include "CalibrationFile.h"
#include "RecordingFormat.h"
#include "SensorHealthDialog.h"
#include "Tare.h"

namespace {

const char* const kTareTitle = "清零";
const char* const kSensorTitle = "传感器检查";
constexpr int kAssumedRate = 100;

}  // namespace

LivePlateChecks::LivePlateChecks(AcquisitionSession* session, QWidget* dialogParent,
                                 QString calibrationFolder)
    : QObject(dialogParent),
      session_(session),
      dialogParent_(dialogParent),
      calibrationFolder_(std::move(calibrationFolder)),
      timeout_(new QTimer(this)) {
    timeout_->setSingleShot(true);
    timeout_->setInterval(kWaitMs);
    connect(session_, &AcquisitionSession::framesCollected, this,
            &LivePlateChecks::framesCollected);
    connect(timeout_, &QTimer::timeout, this, [this] {
        // The job is cleared before the warning so that frames arriving while the message box is
        // open are ignored by framesCollected.
        const bool tare = job_ == Job::Tare;
        job_ = Job::None;
        session_->collectFrames(QString(), 0);
        tell(true, tare ? kTareTitle : kSensorTitle,
             QString("没有收到测力板 %1 的数据，请确认测力板在线后重试").arg(serial_));
    });
}

void LivePlateChecks::tare(const QString& serial) { start(Job::Tare, serial, kTareFrames); }

void LivePlateChecks::checkSensors(const QString& serial) {
    // The plate's reported frame rate sets the frame count: 3 s at 50 frames/s asks for 150
    // frames. When the plate is not listed or reports no rate, 100 frames/s is assumed, giving
    // 300.
    int rate = kAssumedRate;
    for (const PlateStatus& plate : session_->plates())
        if (plate.serial == serial && plate.frameRate > 0) rate = plate.frameRate;
    start(Job::SensorCheck, serial, kSensorCheckSeconds * rate);
}

void LivePlateChecks::start(Job job, const QString& serial, int frames) {
    if (serial.isEmpty()) {
        tell(true, job == Job::Tare ? kTareTitle : kSensorTitle, "请先选择测力板");
        return;
    }
    // A call while a job is running replaces its job and serial and restarts the timer.
    job_ = job;
    serial_ = serial;
    session_->collectFrames(serial, frames);
    timeout_->start();
}

void LivePlateChecks::framesCollected(const QString& serial) {
    if (job_ == Job::None || serial != serial_) return;
    timeout_->stop();
    // The job is cleared before finishing, so a second framesCollected during the modal dialogs
    // returns at once.
    const Job job = std::exchange(job_, Job::None);
    if (job == Job::Tare)
        finishTare(serial);
    else
        finishSensorCheck(serial);
}

void LivePlateChecks::finishTare(const QString& serial) {
    const TareResult result = computeTare(session_->takeCollectedFrames());
    if (!result.accepted) {
        tell(true, kTareTitle, result.message);
        return;
    }
    // Starts from the plate's present calibration, which is the default when its file is missing
    // or malformed. A malformed file makes savePlateCalibration refuse, and that is reported here
    // as not saved.
    const PlateCalibration present = loadPlateCalibration(calibrationFolder_, serial);
    const QString problem = savePlateCalibration(
        calibrationFolder_, withTare(present, result, QDateTime::currentDateTime()));
    if (!problem.isEmpty()) {
        tell(true, kTareTitle, "零点未能保存：" + problem);
        return;
    }
    emit calibrationSaved(serial);
    tell(false, kTareTitle,
         result.message + "\n" + calibrationFilePath(calibrationFolder_, serial));
}

void LivePlateChecks::finishSensorCheck(const QString& serial) {
    std::vector<PressureMatrix> frames = session_->takeCollectedFrames();
    // Checked as a recording would hold them, so that live and recorded checks agree.
    for (PressureMatrix& frame : frames) frame = toRecordedMatrix(frame);
    const SensorHealth health = checkSensorHealth(frames);
    SensorHealthDialog dialog(
        health, QString("测力板 %1，检查开始后收到的 %2 帧").arg(serial).arg(health.frames),
        dialogParent_);
    dialog.exec();
    emit finished(sensorHealthSummary(health));
}

void LivePlateChecks::tell(bool problem, const QString& title, const QString& message) {
    if (problem)
        QMessageBox::warning(dialogParent_, title, message);
    else
        QMessageBox::information(dialogParent_, title, message);
    emit finished(message);
}
