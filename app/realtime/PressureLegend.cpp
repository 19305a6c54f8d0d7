/*
 * A widget that paints the pressure legend by handing its rectangle, the borrowed colour scale and
 * the current calibration to paintPressureLegend. setCalibration stores a copy of the calibration
 * and schedules a repaint.
 */
#include "PressureLegend.h"

#include <QPainter>

PressureLegend::PressureLegend(const ColorOfPressMap& scale, QWidget* parent)
    : QWidget(parent), scale_(scale) {
    setObjectName("pressureLegend");
}

void PressureLegend::setCalibration(const PlateCalibration& calibration) {
    calibration_ = calibration;
    update();
}

QSize PressureLegend::sizeHint() const { return {kPressureLegendWidth, 400}; }

void PressureLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPressureLegend(painter, rect(), scale_, calibration_);
}
