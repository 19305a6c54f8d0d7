/*
 * Draws the pressure legend and works out its ticks. pressureLegendTicks converts the top reading
 * through the plate-wide law and picks a round step, then finds for each step the reading where
 * the law reaches it. paintPressureLegend draws the title, the ramp from paintRamp, each tick with
 * its label and the uncalibrated note. The ramp and the ticks use the same reading-to-row mapping.
 */
#include "PressureLegendPainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "PressImage.h"
#include "RoundStep.h"

namespace {

// The ramp covers the readings a plate sends, up to the sensor's highest.
constexpr double kHighestReading = 4095.0;
constexpr int kRampWidth = 18;
constexpr int kTitleHeight = 24;
constexpr int kFootHeight = 24;

// The ramp as bands of one colour each, so that a PDF holds a few rectangles, not a picture.
void paintRamp(QPainter& painter, const QRect& ramp, const ColorOfPressMap& scale) {
    const int rows = ramp.height();
    const auto colourOfRow = [&](int y) {
        // Row 0 is the highest reading and the last row is 0: with 100 rows, row 0 is 4095 and row
        // 99 is 0. max(1, …) keeps a one-row ramp from dividing by zero.
        const double counts = kHighestReading * (rows - 1 - y) / std::max(1, rows - 1);
        return drawnColorOf(scale, static_cast<int>(std::lround(counts)));
    };
    int bandTop = 0;
    QColor bandColour = colourOfRow(0);
    for (int y = 1; y <= rows; ++y) {
        // An invalid colour at y == rows ends the last band, so that band is always filled.
        const QColor colour = y < rows ? colourOfRow(y) : QColor();
        if (y < rows && colour == bandColour) continue;
        painter.fillRect(QRect(ramp.left(), ramp.top() + bandTop, ramp.width(), y - bandTop),
                         bandColour);
        bandTop = y;
        bandColour = colour;
    }
}

}  // namespace

std::vector<LegendTick> pressureLegendTicks(const PlateCalibration& calibration) {
    std::vector<LegendTick> ticks;
    const ForceConverter converter(calibration);
    const double highest = converter.kpaOfCorrected(kHighestReading);
    if (!(highest > 0)) return ticks;
    // At most 10 steps up to the highest pressure.
    const double step = roundStepAtLeast(highest / 10);
    // The small tolerance keeps a tick meant to equal the highest pressure, which can come out a
    // hair off after kPa is turned into newtons and back.
    for (int i = 0; i * step <= highest * (1 + 1e-9); ++i)
        ticks.push_back({converter.correctedCountsOfKpa(i * step, kHighestReading), i * step});
    return ticks;
}

void paintPressureLegend(QPainter& painter, const QRect& target, const ColorOfPressMap& scale,
                         const PlateCalibration& calibration) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(12);
    painter.setFont(font);
    const QRect ramp(target.left() + 6, target.top() + kTitleHeight, kRampWidth,
                     std::max(1, target.height() - kTitleHeight - kFootHeight));
    paintRamp(painter, ramp, scale);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ramp.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(QRect(target.left(), target.top(), target.width(), kTitleHeight),
                     Qt::AlignCenter, "kPa");
    const std::vector<LegendTick> ticks = pressureLegendTicks(calibration);
    // One decimal is used only when the step is below 1 kPa, judged by the second tick.
    const int decimals = ticks.size() > 1 && ticks[1].kpa < 1 ? 1 : 0;
    const int textLeft = ramp.right() + 8;
    for (const LegendTick& tick : ticks) {
        // This uses the same mapping as the ramp rows, so a tick at counts c sits where the ramp
        // shows c: 0 at the bottom, 4095 at the top.
        const int y =
            ramp.bottom() -
            static_cast<int>(std::lround(tick.counts / kHighestReading * (ramp.height() - 1)));
        painter.drawLine(ramp.right() + 1, y, ramp.right() + 5, y);
        painter.drawText(QRect(textLeft, y - 10, target.right() - textLeft + 1, 20),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         QString::number(tick.kpa, 'f', decimals));
    }
    if (!calibration.calibrated()) {
        painter.setPen(QColor(200, 0, 0));
        painter.drawText(
            QRect(target.left(), target.bottom() - kFootHeight + 1, target.width(), kFootHeight),
            Qt::AlignCenter, units::uncalibratedText());
    }
    painter.restore();
}
