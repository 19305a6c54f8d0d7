// Balance (centre-of-pressure) analysis page of the third central tab: frame-by-frame images
// with their kPa legend and the zone loads of the shown frame in kg through the recording's
// calibration, and the trajectory drawing, the two COP charts and the sway figures of the
// analysed recording; above the pages, faulty sensors or an unusable calibration are told.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <queue>
#include <vector>

#include "AnalysisResults.h"
#include "BalanceAnalysis.h"
#include "ColorScale.h"
#include "FrameImages.h"
#include "LoadedRecording.h"
#include "ParameterRows.h"
#include "PlateCalibration.h"
#include "Posturography.h"
#include "SubjectHistory.h"

class QToolButton;
class StandardMeasuresPage;
class SwayPlotWidget;

namespace Ui {
class dataAnalysisForm;
}

class dataAnalysis : public QWidget {
    Q_OBJECT
public:
    // Frames are drawn through scale, which must outlive the view.
    explicit dataAnalysis(const ColorOfPressMap& scale, QWidget* parent = nullptr);
    ~dataAnalysis() override;

    // Takes record over (the previous recording is deleted; null counts as an empty one),
    // analyses it, shows the results, frame 1 and the record's sensor and calibration
    // warnings, and tells the timeline the frame count and rate (recordingShown). The
    // trajectory drawing's background is cacheFolder's analysis image.
    void analyzeRecording(const QString& cacheFolder, LoadedRecording* record);
    int frameCount() const { return frameCount_; }
    // The recording's rate as the analyses use it (200 for a rate of 0 in the file).
    double frameRate() const { return balance_.rate.framesPerSecond; }
    int currentFrame() const { return currentFrame_; }
    // Shows frame number n (1-based): its image, drawn from the recording, and zone loads.
    // Numbers outside the recording are ignored.
    void showFrame(int n);

    // The examiner's comment as typed.
    QString commentText() const;
    // The standard measures of the analysed recording, at the low-pass setting in force.
    const PosturographyOutcome& posturography() const { return posturography_; }
    // The balance analysis of the analysed recording: COP series, sway figures, trajectory.
    const BalanceAnalysis& balanceAnalysis() const { return balance_; }
    const AnalysisResults& results() const { return balance_.results; }
    // The rows the parameter table shows.
    std::vector<ParameterRow> shownParameterRows() const { return parameterRows(balance_); }
    // The standard measures page shows the Romberg quotients of the recording's day (or none).
    void showRomberg(const std::optional<RombergOfDay>& romberg);

signals:
    // After showFrame has shown frame number frame.
    void frameShown(int frame);
    // For the timeline: a recording of frames at rate frames per second is shown at frame.
    void recordingShown(int frames, double rate, int frame);
    // For the timeline: its playback controls make sense (the frame page is shown) or not.
    void timelineControlsWanted(bool visible);
    // The view came on screen or left it: playback runs only while it is shown.
    void onScreen(bool shown);
    // The examiner asks for the data report with comment.
    void publishRequested(const QString& comment);
    // The standard measures were computed again at another low-pass cut-off (0 = none).
    void lowpassChanged(double hz);

public slots:
    void slotAction4ResizingWidget();
    void slotActionOnTabChangeTo(int newTabIdx);
    void checkAndResetTimelinePlayback();
    void onPointMoveLeft() { moveOrigin(-2, 0); }
    void onPointMoveRight() { moveOrigin(2, 0); }
    void onPointMoveUp() { moveOrigin(0, -2); }
    void onPointMoveDown() { moveOrigin(0, 2); }
    // Asks for the data report with this page's comment (publishRequested).
    void slotActionPublishReports();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void requestLayout(int delayMs);
    void refreshLayout();
    void syncTimeline();
    void showFrameImage();
    void moveOrigin(int dx, int dy);
    void analyzePosturographyOf(double lowpassHz);
    void showRecordingWarnings();

    Ui::dataAnalysisForm* ui_;
    BalanceAnalysis balance_;
    int frameCount_ = 0;
    std::unique_ptr<LoadedRecording> loadedRecording_;
    ForceConverter converter_{PlateCalibration{}};  // the recording's calibration
    int currentFrame_ = 1;
    std::queue<int> resizeRequests_;
    QImage frameImage_;  // the shown frame's image before scaling to the label
    RecentFrameImages recentImages_;
    std::vector<SwayPoint> swaySamples_;  // the COP of the frames with pressure, mm
    PosturographyOutcome posturography_;
    StandardMeasuresPage* standardPage_;
    SwayPlotWidget* swayPlot_;
    QToolButton* plateDrawingToggle_;  // shows the plate-scale drawing instead of the plot
};
