// A map of the plate's 50 x 50 cells coloured by their sensor state, row 0 at the top and
// column 0 on the left, as the live picture shows the plate.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>

#include "SensorHealth.h"

class SensorMapWidget : public QWidget {
    Q_OBJECT
public:
    explicit SensorMapWidget(QWidget* parent = nullptr);

    void setStates(const std::array<CellState, PressureMatrix::kCells>& states);
    CellState stateAt(int row, int column) const {
        return states_[PressureMatrix::kColumns * row + column];
    }

    // The colour each state is drawn in (the dialog's key uses the same).
    static QColor colorOf(CellState state);

    QSize sizeHint() const override { return {420, 420}; }
    QSize minimumSizeHint() const override { return {260, 260}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<CellState, PressureMatrix::kCells> states_;
};
