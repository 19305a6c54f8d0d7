// Static foot analysis page of the second central tab: the analysis image with the foot
// rectangles and zones and its kPa legend, the figure panels, the two bar charts and the
// figures in units, each painted from the results with the painters the report uses; above
// the pages, what the user must be warned of (faulty sensors, an unusable calibration, a body
// weight far from the measured force).
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <queue>
#include <vector>

#include "AnalysisColors.h"
#include "ColorScale.h"
#include "LoadedRecording.h"
#include "StaticAnalysis.h"
#include "UnitFigures.h"

class PaintedWidget;
namespace Ui {
class forcePlateStaticDataAnalysis;
}

class forcePlateStaticDataAnalysis : public QWidget {
    Q_OBJECT
public:
    // The analysis image is drawn through scale, which must outlive the view.
    explicit forcePlateStaticDataAnalysis(const ColorOfPressMap& scale, QWidget* parent = nullptr);
    ~forcePlateStaticDataAnalysis() override;

    // Analyses record (owned by the balance view, which outlives the analysis), shows the
    // results, in units through the recording's calibration and with its subject's weight, and
    // writes the analysis image into cacheFolder (for the balance view's drawing; none when
    // cacheFolder is empty). A missing or empty recording leaves the page empty.
    void analyzeDataFile(const QString& cacheFolder, const LoadedRecording* record);

    // The figures of the last analysed recording; zero figures before the first one.
    const StaticAnalysis& analysis() const { return analysis_; }
    // The last recording's peak grid through the colour scale (500 x 500); null before one.
    const QImage& analysisImage() const { return analysisImage_; }
    // The last recording's figures in units and the health of its sensors as stored.
    const UnitFigures& unitFigures() const { return units_; }
    const SensorHealth& sensorHealth() const { return health_; }
    // The colour scale the pressure image and its legend are drawn with.
    const ColorOfPressMap& scale() const { return scale_; }
    // The drawing colours in force ("ConfigColor.ini").
    const AnalysisColors& colours() const { return colours_; }

signals:
    // The examiner asks for the data report with comment (publishRequested of the balance view
    // alike).
    void publishRequested(const QString& comment);

public slots:
    void slotAction4ResizingWidget();
    // Asks for the full data report, as the balance view's button does, with this page's
    // comment.
    void slotActionToPublishReport();
    // Reads the three drawing colours from "ConfigColor.ini" and repaints with them.
    void slotOnRefreshColorSettings();
    void slotActionOnTabChangeTo(int newTabIdx);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void installPainters();
    void repaintPanels();
    void requestRefit();

    std::unique_ptr<Ui::forcePlateStaticDataAnalysis> ui_;
    const ColorOfPressMap& scale_;
    AnalysisColors colours_;
    std::queue<char> resizeRequests_;
    std::vector<PaintedWidget*> panels_;  // every picture of the page

    StaticAnalysis analysis_;
    UnitFigures units_;
    SensorHealth health_;
    QImage analysisImage_;
    bool analysed_ = false;  // the figures belong to a recording (the charts show)
};
