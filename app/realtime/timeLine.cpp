/*
 * Drives the record button and the playback bar. A record click checks the device panel, hands it
 * the file path, tag, mode and duration, and opens the files; recordTimer_ then polls the panel's
 * recorded seconds until a click, the panel, a write failure or an overrun ends the recording
 * through stopRecordingSequence. During playback, playTimer_ ticks every few milliseconds and
 * playData asks playbackClock_ which frame is due for the time measured since the clock was last
 * restarted. Slider, step buttons and typed numbers all move through goToFrame, which emits
 * frameChosen and updates the slider with its signals blocked so that it does not call back into
 * the slot. currentFrame_, totalFrames_, frameRate_ and playing_ are the state these paths share.
 */
#include "timeLine.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QIntValidator>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "AppConstants.h"
#include "DeviceManagement.h"
#include "ForcePlateStaticTest.h"
#include "PrivateFiles.h"
#include "RecordingName.h"
#include "ui_timeLine.h"

namespace {

// The seconds field refreshes ten times a second, and the check that ends an overrunning
// fixed-time recording runs at the same rate.
constexpr int kRecordTimeTickMs = 100;
const char* const kPlayIcon = "Images/play.png";
const char* const kPauseIcon = "images/pause.png";

void warn(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, "操作提示", text, QMessageBox::Ok);
}

// The playback speeds offered, as shown and as factors of real time; 1x is the default.
const struct {
    const char* text;
    double factor;
} kSpeeds[] = {{"0.25x", 0.25}, {"0.5x", 0.5}, {"1x", 1.0}, {"2x", 2.0}, {"4x", 4.0}};
// Index of "1x" in kSpeeds; it has to move with that entry if speeds are added before it.
constexpr int kDefaultSpeedIndex = 2;

// A typed frame number outside the recording is brought into it when Enter is pressed.
class FrameNumberValidator : public QIntValidator {
public:
    using QIntValidator::QIntValidator;
    // QIntValidator calls this when Enter is pressed on input that is not acceptable. A number is
    // clamped into the range and anything unparsable becomes the bottom: with range 1..300, "450"
    // becomes "300" and "" becomes "1".
    void fixup(QString& input) const override {
        bool ok = false;
        const int n = input.toInt(&ok);
        input = QString::number(ok ? qBound(bottom(), n, top()) : bottom());
    }
};

}  // namespace

// Both timers and the validator are children of this widget and go with it; only ui_ is deleted by
// hand. The validator starts at 1..1 until setTotalFrames sets the real range.
timeLine::timeLine(DeviceManagement* panel, ForcePlateStaticTest* realTime, QWidget* parent)
    : QWidget(parent),
      panel_(panel),
      realTime_(realTime),
      ui_(new Ui::timeLine),
      recordTimer_(new QTimer(this)),
      playTimer_(new QTimer(this)),
      frameValidator_(new FrameNumberValidator(1, 1, this)) {
    ui_->setupUi(this);
    ui_->_recordBtn_2->setIcon(QIcon(app::resourcePath("images/Record.png")));
    ui_->_backReduceFrameBtn->setIcon(QIcon(app::resourcePath("images/toLeft.png")));
    ui_->_playBtn->setIcon(QIcon(app::resourcePath("images/play.png")));
    ui_->_forAddFrameBtn->setIcon(QIcon(app::resourcePath("images/toRight.png")));
    ui_->recordTimeShower->hide();

    connect(ui_->_recordBtn_2, &QToolButton::clicked, this, &timeLine::sloatActionRealDrawData);
    connect(recordTimer_, &QTimer::timeout, this, &timeLine::displayTimeOnUI);
    connect(ui_->horizontalSlider, &QSlider::valueChanged, this, &timeLine::slotActionSetValue);
    connect(playTimer_, &QTimer::timeout, this, &timeLine::playData);
    connect(ui_->_playBtn, &QToolButton::clicked, this, &timeLine::slotActionPlayOrStop);
    connect(ui_->_backReduceFrameBtn, &QToolButton::clicked, this,
            &timeLine::slotActionReduceFrame);
    connect(ui_->_forAddFrameBtn, &QToolButton::clicked, this, &timeLine::slotActionAddFrame);
    connect(ui_->horizontalSlider, &QSlider::sliderPressed, this,
            &timeLine::slotActionOnSliderPressed);
    // Without a panel the bar never hears of a failure or of completion. A fixed-time recording
    // that the panel ends takes the same stop path as a click.
    if (panel_) {
        connect(panel_, &DeviceManagement::recordingFailed, this, &timeLine::onRecordingFailed);
        connect(panel_, &DeviceManagement::recordingComplete, this,
                [this] { stopRecordingSequence(); });
    }

    // A coarse timer may fire several percent off its interval, which at 5 ms ticks would show as
    // uneven frame steps.
    playTimer_->setTimerType(Qt::PreciseTimer);
    // The factor is stored as item data; playbackSpeed() reads it back from the current item.
    for (const auto& speed : kSpeeds) ui_->comboBoxSpeed->addItem(speed.text, speed.factor);
    ui_->comboBoxSpeed->setCurrentIndex(kDefaultSpeedIndex);
    // The clock restarts from the frame on screen with the new speed, so the position does not
    // jump when the speed changes.
    connect(ui_->comboBoxSpeed, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (playing_) restartPlaybackClock();
    });
    ui_->lineEditFrame->setValidator(frameValidator_);
    connect(ui_->lineEditFrame, &QLineEdit::returnPressed, this, &timeLine::onFrameTyped);
    showPlaybackTime(0);
}

timeLine::~timeLine() { delete ui_; }

void timeLine::setTimelineControlsVisible(bool visible) {
    QWidget* const controls[] = {ui_->_backReduceFrameBtn,
                                 ui_->_playBtn,
                                 ui_->_forAddFrameBtn,
                                 ui_->comboBoxSpeed,
                                 ui_->horizontalSlider,
                                 ui_->labelPlaybackTime,
                                 ui_->label_3,
                                 ui_->lineEditFrame,
                                 ui_->label_2,
                                 ui_->label_4,
                                 ui_->lineEditTotalFrame};
    // The record button is not in the list, so recording stays available on every tab.
    for (QWidget* widget : controls) widget->setVisible(visible);
    controlsVisible_ = visible;
}

// ---- recording ----

void timeLine::sloatActionRealDrawData() {
    // The button is checkable only while idle: a click on it then checks it, and the click means
    // start. startRecordingSequence makes it uncheckable, so the next click leaves it unchecked
    // and means stop.
    DeviceManagement* panel = panel_;
    if (!panel || !realTime_ || !panel->isActive()) {
        warn(this, "请先切换到【单板实时模式】选择设备！");
        return;
    }
    if (panel->knownDevices().isEmpty()) {
        warn(this, "请先点击左侧【发现与刷新】按钮搜索可用设备！");
        return;
    }
    if (ui_->_recordBtn_2->isChecked())
        startRecordingSequence();
    else
        stopRecordingSequence();
}

void timeLine::startRecordingSequence() {
    DeviceManagement* panel = panel_;
    ForcePlateStaticTest* realTime = realTime_;
    ui_->_recordBtn_2->setCheckable(false);  // also unchecks it: the next click stops

    // A code that cannot be a tag (a space, a Chinese character, too long) still owns the
    // recording through its measurement row; only the file name and header go without it.
    const bool tagged = isUsableRecordingTag(recordingSubject_);
    if (!tagged && !recordingSubject_.isEmpty())
        QMessageBox::information(
            this, "提示",
            QString("当前用户编号“%1”不能用作文件标记（只能含字母、数字、-、_，最多 19 "
                    "字节），本次录制的文件名不带用户编号，记录仍归属该用户。")
                .arg(recordingSubject_));
    // With no tag the file name is just the time stamp and ".raw".
    const QString tag = tagged ? recordingSubject_ : QString();
    // The folder must exist before startRecording tries to create the file in it.
    createPrivateFolder(app::dataDirectory());
    const QString path =
        app::dataDirectory() + recordingFileName(QDateTime::currentDateTime(), tag);
    panel->setRecordFilePath(path);
    panel->setRecordFileTag(tag);
    panel->setRecordMeasureMode(realTime->measureModeIndex());
    // The subject and mode are captured now, so a subject chosen during the recording does not
    // change who owns it. The files are filled in only at the stop.
    running_ = {{}, recordingSubject_, realTime->measureModeIndex()};
    // Duration choice 0 is a free recording (0 seconds). Any other choice is its text as a number,
    // e.g. "30" gives 30; text that is not a number also gives 0.
    recordingSeconds_ = realTime->measureTimeIndex() == 0 ? 0 : realTime->measureTimeText().toInt();
    panel->setRecordingSeconds(recordingSeconds_);
    const RecordingError opened = panel->startRecording();
    // After a refused start only the button goes back to idle: no timer runs and the measurement
    // choices stay enabled.
    if (!opened.ok()) {
        setRecordButtonIdle();
        warn(this, QString("无法创建数据文件，录制未开始：\n%1").arg(opened.message));
        return;
    }
    recordTimer_->start(kRecordTimeTickMs);
    // Shows the starting value at once (30 for a fixed 30 s) instead of an empty field for the
    // first 100 ms.
    displayTimeOnUI();
    setMeasureChoicesEnabled(false);
    realTime->setRecordingMarked(true);
}

// Reached by a click, by the panel's completion, by a write failure and by the overrun in
// displayTimeOnUI. recordingSaved is emitted every time, with no files when nothing was open.
void timeLine::stopRecordingSequence() {
    recordTimer_->stop();
    setRecordButtonIdle();
    RecordingError closed;
    QString losses;
    FinishedRecording finished = running_;
    // A stop click after a refused start closes nothing: no files to hand on.
    if (panel_ && panel_->hasOpenRecording()) {
        closed = panel_->stopRecording();
        losses = panel_->lossReport();
        finished.files = panel_->lastRecording();
    }
    if (realTime_) realTime_->setRecordingMarked(false);
    emit recordingSaved(finished);
    setMeasureChoicesEnabled(true);
    ui_->lineEditTime->setText("0");
    // A close error takes precedence: when it occurs the loss report is not shown, so at most one
    // warning appears.
    if (!closed.ok()) warn(this, QString("数据文件未能完整保存：\n%1").arg(closed.message));
    // Frames the plates sent but the files lack: the clinician must know.
    else if (!losses.isEmpty())
        warn(this, QString("录制中有帧丢失：\n%1").arg(losses));
}

void timeLine::onRecordingFailed(const QString& message) {
    stopRecordingSequence();
    // Told after the frame slot has returned, so that no frame waits behind the message.
    QTimer::singleShot(0, this, [this, message] {
        warn(this, QString("写入数据文件失败，录制已停止（已写入的帧保留）：\n%1").arg(message));
    });
}

// A fixed time counts down the seconds left, a free recording counts up; both from the first
// recorded frame. The device panel ends a fixed time by the frames' arrival; should the frames
// stop coming (a plate unplugged), the recording ends a second after its time here.
void timeLine::displayTimeOnUI() {
    const double elapsed = panel_ ? panel_->recordedSeconds() : 0;
    // Fixed 30 s: an elapsed time of 31.05 s ends the recording here, while 30.9 s still waits for
    // the panel.
    if (recordingSeconds_ > 0 && elapsed > recordingSeconds_ + 1) {
        stopRecordingSequence();
        return;
    }
    // Fixed 30 s: 12.3 s elapsed shows ceil(17.7) = 18, and 30.4 s shows 0, not -0. Free: 12.9 s
    // shows 12.
    const int shown = recordingSeconds_ > 0
                          ? std::max(0, int(std::ceil(recordingSeconds_ - elapsed)))
                          : int(elapsed);
    const QString text = QString::number(shown);
    // An unchanged value is not set again, sparing the field an update on every 100 ms tick.
    if (ui_->lineEditTime->text() != text) ui_->lineEditTime->setText(text);
}

void timeLine::setRecordButtonIdle() {
    // Checkable again and unchecked, so that the next click checks it and starts a recording.
    ui_->_recordBtn_2->setCheckable(true);
    ui_->_recordBtn_2->setChecked(false);
}

void timeLine::setMeasureChoicesEnabled(bool enabled) {
    if (realTime_) realTime_->setMeasureChoicesEnabled(enabled);
}

// ---- playback ----

void timeLine::setPlaybackAllowed(bool allowed) { playbackAllowed_ = allowed; }

void timeLine::slotActionPlayOrStop() {
    if (!playbackAllowed_) return;
    if (playing_)
        stopPlayback();
    else
        startPlayback();
}

void timeLine::startPlayback() {
    // Nothing is loaded.
    if (totalFrames_ < 1) return;
    // From the last frame (a playback that ended) it plays again from the first.
    if (currentFrame_ < 1 || currentFrame_ >= totalFrames_) goToFrame(1);
    playing_ = true;
    // Unlike the record button, the play button decides by playing_, not by its checked state.
    ui_->_playBtn->setCheckable(false);
    ui_->_playBtn->setIcon(QIcon(app::resourcePath(kPauseIcon)));
    ui_->_playBtn->setToolTip("暂停");
    restartPlaybackClock();
    // The clock is restarted before the timer, so the first tick already measures from this
    // moment.
    playTimer_->start(kPlaybackTickMs);
}

void timeLine::restartPlaybackClock() {
    // The clock works with 1-based frames, and currentFrame_ is 0 until a frame has been chosen.
    playbackClock_.start(std::max(1, currentFrame_), totalFrames_, frameRate_, playbackSpeed());
    playbackElapsed_.start();
}

double timeLine::playbackSpeed() const { return ui_->comboBoxSpeed->currentData().toDouble(); }

void timeLine::stopPlayback() {
    playing_ = false;
    playTimer_->stop();
    ui_->_playBtn->setCheckable(true);
    ui_->_playBtn->setIcon(QIcon(app::resourcePath(kPlayIcon)));
    ui_->_playBtn->setToolTip("播放");
}

void timeLine::resetTimeline() {
    stopPlayback();
    totalFrames_ = 0;
    currentFrame_ = 0;
    // Without the blocker, setValue(0) would reach slotActionSetValue and emit frameChosen(0).
    const QSignalBlocker quiet(ui_->horizontalSlider);
    ui_->horizontalSlider->setRange(0, 10000);
    ui_->horizontalSlider->setValue(0);
    ui_->lineEditFrame->setText("0");
    ui_->lineEditTotalFrame->setText("0");
    frameValidator_->setRange(1, 1);
    showPlaybackTime(0);
}

void timeLine::setTotalFrames(int total, double rate) {
    totalFrames_ = total;
    frameRate_ = rate;
    // setRange can move the slider's value to fit the new range; blocked, that move does not
    // become a goToFrame. currentFrame_ is left as it is.
    const QSignalBlocker quiet(ui_->horizontalSlider);
    ui_->horizontalSlider->setRange(1, total);
    ui_->lineEditTotalFrame->setText(QString::number(total));
    // A range of at least 1..1 keeps the validator usable when total is 0.
    frameValidator_->setRange(1, std::max(1, total));
    showPlaybackTime(currentFrame_);
}

// Only the slider moves: currentFrame_ and the frame field keep the bar's own position, and no
// frameChosen is emitted.
void timeLine::followRecording(int total, double rate, int frame) {
    setTotalFrames(total, rate);
    const QSignalBlocker quiet(ui_->horizontalSlider);
    ui_->horizontalSlider->setValue(frame);
}

void timeLine::playData() {
    const qint64 elapsedNs = playbackElapsed_.nsecsElapsed();
    const int due = playbackClock_.frameAt(elapsedNs);
    // Only the frame due now is drawn; the ones passed meanwhile are skipped.
    if (due != currentFrame_) {
        currentFrame_ = due;
        showPlaybackPosition(due);
        // While playback is not allowed the position still advances but nothing is drawn.
        if (playbackAllowed_) emit frameChosen(due);
    }
    // Checked after the due frame is drawn, so the last frame is on screen before
    // playbackFinished.
    if (playbackClock_.endedAt(elapsedNs)) {
        stopPlayback();
        emit playbackFinished();
    }
}

void timeLine::goToFrame(int frame) {
    currentFrame_ = frame;
    showPlaybackPosition(frame);
    // Emitted even when playback is not allowed, unlike in playData.
    emit frameChosen(frame);
}

void timeLine::showPlaybackPosition(int frame) {
    {
        // The inner scope releases the blocker before the field and the label are set.
        const QSignalBlocker quiet(ui_->horizontalSlider);
        ui_->horizontalSlider->setValue(frame);
    }
    ui_->lineEditFrame->setText(QString::number(frame));
    showPlaybackTime(frame);
}

void timeLine::showPlaybackTime(int frame) {
    ui_->labelPlaybackTime->setText(playbackTimeText(frame, totalFrames_, frameRate_));
}

// The line edit emits returnPressed only for acceptable input, after fixup; the clamp covers any
// text that reaches here anyway.
void timeLine::onFrameTyped() {
    if (totalFrames_ < 1) return;
    goToFrame(qBound(1, ui_->lineEditFrame->text().toInt(), totalFrames_));
    if (playing_) restartPlaybackClock();
}

void timeLine::slotActionSetValue(int a) {
    // While playing, slider moves are ignored; pressing the slider stops playback first, so a drag
    // selects frames.
    if (!playing_) goToFrame(a);
}

void timeLine::slotActionAddFrame() {
    // Reads the field, not currentFrame_. At the last frame, or with no recording (field "0",
    // total 0), nothing happens.
    const int n = ui_->lineEditFrame->text().toInt();
    if (n >= totalFrames_) return;
    goToFrame(n + 1);
}

void timeLine::slotActionReduceFrame() {
    const int n = ui_->lineEditFrame->text().toInt();
    // Frame 1 and an empty field (0) have no previous frame.
    if (n < 2) return;
    goToFrame(n - 1);
}

void timeLine::slotActionOnSliderPressed() {
    if (playing_) stopPlayback();
}
