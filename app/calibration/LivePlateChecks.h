// The live view's tare ("清零") and sensor check ("传感器检查") of the chosen plate: collects
// its next frames from the acquisition session, runs the core computation on them, stores a
// tare in the plate's calibration file and tells the user how it went.
#pragma once

#include <QObject>
#include <QString>

class AcquisitionSession;
class QTimer;
class QWidget;

class LivePlateChecks : public QObject {
    Q_OBJECT
public:
    // Frames a tare averages (at least the 50 it needs) and seconds a sensor check looks at.
    static constexpr int kTareFrames = 60;
    static constexpr int kSensorCheckSeconds = 3;
    // How long to wait for the frames before giving up.
    static constexpr int kWaitMs = 8000;

    // session and dialogParent must outlive this; calibrationFolder holds the plates' files.
    LivePlateChecks(AcquisitionSession* session, QWidget* dialogParent, QString calibrationFolder);

public slots:
    void tare(const QString& serial);
    void checkSensors(const QString& serial);

signals:
    // A tare was stored in the plate's calibration file.
    void calibrationSaved(QString serial);
    // A check ended (stored, refused, failed, shown) and its message or dialog was closed;
    // message as told to the user.
    void finished(QString message);

private:
    enum class Job { None, Tare, SensorCheck };
    void start(Job job, const QString& serial, int frames);
    void framesCollected(const QString& serial);
    void finishTare(const QString& serial);
    void finishSensorCheck(const QString& serial);
    void tell(bool problem, const QString& title, const QString& message);

    AcquisitionSession* session_;
    QWidget* dialogParent_;
    QString calibrationFolder_;
    QTimer* timeout_;
    Job job_ = Job::None;
    QString serial_;
};
