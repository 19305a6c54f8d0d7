/*
 * Stores one painting function, repaints on each replacement and hands it the widget's whole
 * rectangle; without one, paint events draw nothing.
 */
#include "PaintedWidget.h"

#include <QPainter>
#include <utility>

PaintedWidget::PaintedWidget(QWidget* parent) : QWidget(parent) {}

void PaintedWidget::setPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

void PaintedWidget::paintEvent(QPaintEvent*) {
    if (!painter_) return;
    QPainter painter(this);
    painter_(painter, rect());
}
