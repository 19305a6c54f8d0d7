// The scale beside the live picture: the pressure legend (PressureLegendPainter.h) through the
// shown plate's calibration.
#pragma once

#include <QWidget>
#include <vector>

#include "ColorScale.h"
#include "PlateCalibration.h"
#include "PressureLegendPainter.h"

class PressureLegend : public QWidget {
    Q_OBJECT
public:
    // The scale must outlive the legend.
    explicit PressureLegend(const ColorOfPressMap& scale, QWidget* parent = nullptr);

    void setCalibration(const PlateCalibration& calibration);
    const PlateCalibration& calibration() const { return calibration_; }
    // The labelled marks the legend shows.
    std::vector<LegendTick> ticks() const { return pressureLegendTicks(calibration_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ColorOfPressMap& scale_;
    PlateCalibration calibration_;
};
