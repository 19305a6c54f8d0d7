/*
 * Paints the plate's cells as coloured squares, one state per cell, with a numbered grid every ten
 * cells along the top and left margins. setStates replaces the whole array and schedules a
 * repaint. Until it is called, every cell shows as ok.
 */
#include "SensorMapWidget.h"

#include <QPainter>

namespace {
constexpr int kSide = PressureMatrix::kRows;
constexpr int kLabelRoom = 22;  // for the row and column numbers
}  // namespace

SensorMapWidget::SensorMapWidget(QWidget* parent) : QWidget(parent) {
    states_.fill(CellState::Ok);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SensorMapWidget::setStates(const std::array<CellState, PressureMatrix::kCells>& states) {
    states_ = states;
    update();
}

QColor SensorMapWidget::colorOf(CellState state) {
    switch (state) {
        case CellState::Dead:
            return QColor(40, 40, 40);
        case CellState::Hot:
            return QColor(230, 60, 20);
        case CellState::Saturated:
            return QColor(160, 40, 200);
        case CellState::Ok:
            break;
    }
    // Ok falls through to the pale green.
    return QColor(214, 232, 214);
}

void SensorMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Cells are square, sized from the smaller side less the label margin, and never below 1 px.
    // At 420 x 420, (420 − 22) / 50 gives 7 px cells and a 350 px map.
    const int cell = std::max(1, (std::min(width(), height()) - kLabelRoom) / kSide);
    const QPoint origin(kLabelRoom, kLabelRoom);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            painter.fillRect(origin.x() + column * cell, origin.y() + row * cell, cell, cell,
                             colorOf(stateAt(row, column)));
    // A grid every ten cells, numbered, so that a cell can be found on the plate.
    painter.setPen(QColor(120, 140, 120));
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    // Lines are drawn at 0, 10, …, 50, so the map is framed on all sides. The last line gets no
    // number because no cell starts there.
    for (int k = 0; k <= kSide; k += 10) {
        const int at = k * cell;
        painter.drawLine(origin.x() + at, origin.y(), origin.x() + at, origin.y() + kSide * cell);
        painter.drawLine(origin.x(), origin.y() + at, origin.x() + kSide * cell, origin.y() + at);
        if (k == kSide) continue;
        // Column numbers sit in the top margin and row numbers right-aligned in the left margin,
        // each beside the line it names.
        painter.drawText(QRect(origin.x() + at, 0, 3 * cell, kLabelRoom),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(k));
        painter.drawText(QRect(0, origin.y() + at, kLabelRoom - 2, 2 * cell),
                         Qt::AlignRight | Qt::AlignTop, QString::number(k));
    }
}
