// A widget whose whole picture comes from a painting function, such as one of the painters the
// views share with the report.
#pragma once

#include <QWidget>
#include <functional>

class QPainter;

class PaintedWidget : public QWidget {
    Q_OBJECT
public:
    // Paints into the painter the widget's rectangle; nothing is drawn without one.
    using Painter = std::function<void(QPainter&, const QRect&)>;

    explicit PaintedWidget(QWidget* parent = nullptr);
    // Replaces the painting function and repaints.
    void setPainter(Painter painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};
