// The scale beside the live picture: the colour ramp of the pressure colour scale with its
// values in kPa through the shown plate's calibration (its plate-wide law, as a cell without
// offset and gain reads), and "未标定" when the plate has no calibration of its own.
#pragma once

#include <QWidget>
#include <vector>

#include "ColorScale.h"
#include "PlateCalibration.h"

class PressureLegend : public QWidget {
    Q_OBJECT
public:
    // The scale must outlive the legend.
    explicit PressureLegend(const ColorOfPressMap& scale, QWidget* parent = nullptr);

    void setCalibration(const PlateCalibration& calibration);
    const PlateCalibration& calibration() const { return calibration_; }

    // A labelled mark of the ramp: the raw reading where it sits and its pressure.
    struct Tick {
        double counts = 0;
        double kpa = 0;
    };
    // Round kPa values from 0 up to the highest reading the ramp shows, 4 to 10 of them.
    const std::vector<Tick>& ticks() const { return ticks_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ColorOfPressMap& scale_;
    PlateCalibration calibration_;
    std::vector<Tick> ticks_;
};
