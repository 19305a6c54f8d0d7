/*
 * Shows one COP chart through paintCopChart while keeping its own shown time and value ranges; the
 * wheel and drags change them, and showSeries or a double-click resets them to the series' ranges.
 */
#include "CopChartWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kZoomPerNotch = 1.25;
}  // namespace

CopChartWidget::CopChartWidget(QWidget* parent) : QWidget(parent) {
    setToolTip("滚轮缩放时间轴，拖动平移，双击复原");
}

void CopChartWidget::setStyle(const CopChartStyle& style) {
    style_ = style;
    update();
}

void CopChartWidget::showSeries(const ChartSeries& series) {
    series_ = series;
    time_ = series.timeRange;
    value_ = series.valueRange;
    update();
}

void CopChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCopChart(painter, rect(), style_, series_, time_, value_);
}

void CopChartWidget::wheelEvent(QWheelEvent* event) {
    const double span = time_.upper - time_.lower;
    if (!(span > 0) || width() <= 0) return;
    // One notch forward (angle 120) gives 1.25^-1 = 0.8, which narrows the span around the time
    // under the cursor: 0..10 with the cursor at mid-width gives at = 5 and becomes 1..9.
    const double factor = std::pow(kZoomPerNotch, -event->angleDelta().y() / 120.0);
    const double at = time_.lower + span * std::clamp(event->position().x() / width(), 0.0, 1.0);
    time_ = {at - (at - time_.lower) * factor, at + (time_.upper - at) * factor};
    update();
}

void CopChartWidget::mousePressEvent(QMouseEvent* event) { dragFrom_ = event->pos(); }

void CopChartWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || width() <= 0 || height() <= 0) return;
    const QPoint moved = event->pos() - dragFrom_;
    dragFrom_ = event->pos();
    // dragFrom_ follows every move, so each event pans by its own step; dragging right shows
    // earlier times, and dragging down shifts the value range up.
    const double dt = -moved.x() * (time_.upper - time_.lower) / width();
    const double dv = moved.y() * (value_.upper - value_.lower) / height();
    time_ = {time_.lower + dt, time_.upper + dt};
    value_ = {value_.lower + dv, value_.upper + dv};
    update();
}

void CopChartWidget::mouseDoubleClickEvent(QMouseEvent*) { showSeries(series_); }
