// One COP chart of the balance view: the shared chart painting, with the wheel to zoom the
// time axis, a drag to pan and a double-click to show the whole recording again.
#pragma once

#include <QPoint>
#include <QWidget>

#include "CopChartPainter.h"

class CopChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit CopChartWidget(QWidget* parent = nullptr);

    void setStyle(const CopChartStyle& style);
    // Shows series whole (its own ranges); an empty series shows the axes only.
    void showSeries(const ChartSeries& series);
    const ChartSeries& series() const { return series_; }
    const CopChartStyle& style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CopChartStyle style_;
    ChartSeries series_;
    AxisRange time_;   // shown
    AxisRange value_;  // shown
    QPoint dragFrom_;
};
