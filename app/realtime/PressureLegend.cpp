#include "PressureLegend.h"

#include <QPainter>
#include <cmath>

#include "PressImage.h"

namespace {

// The ramp covers the readings a plate sends, up to the sensor's highest.
constexpr double kHighestReading = 4095.0;
constexpr int kRampWidth = 18;
constexpr int kTitleHeight = 24;
constexpr int kFootHeight = 24;

// A step of 1, 2 or 5 times a power of ten giving at most 10 steps up to highest.
double tickStep(double highest) {
    const double rough = highest / 10;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) return factor * power;
    return 10 * power;
}

}  // namespace

PressureLegend::PressureLegend(const ColorOfPressMap& scale, QWidget* parent)
    : QWidget(parent), scale_(scale) {
    setObjectName("pressureLegend");
    setCalibration(PlateCalibration{});
}

void PressureLegend::setCalibration(const PlateCalibration& calibration) {
    calibration_ = calibration;
    ticks_.clear();
    const ForceConverter converter(calibration);
    const double highest = converter.kpaOfCorrected(kHighestReading);
    if (highest > 0) {
        const double step = tickStep(highest);
        for (double kpa = 0; kpa <= highest * (1 + 1e-9); kpa += step)
            ticks_.push_back({converter.correctedCountsOfKpa(kpa, kHighestReading), kpa});
    }
    update();
}

QSize PressureLegend::sizeHint() const { return {96, 400}; }

void PressureLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect ramp(8, kTitleHeight, kRampWidth,
                     std::max(1, height() - kTitleHeight - kFootHeight));
    // Highest readings at the top, as on any scale.
    for (int y = 0; y < ramp.height(); ++y) {
        const double counts =
            kHighestReading * (ramp.height() - 1 - y) / std::max(1, ramp.height() - 1);
        painter.setPen(drawnColorOf(scale_, static_cast<int>(std::lround(counts))));
        painter.drawLine(ramp.left(), ramp.top() + y, ramp.right(), ramp.top() + y);
    }
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(ramp.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width(), kTitleHeight), Qt::AlignCenter, "kPa");
    const int decimals = !ticks_.empty() && ticks_.size() > 1 && ticks_[1].kpa < 1 ? 1 : 0;
    for (const Tick& tick : ticks_) {
        const int y =
            ramp.bottom() -
            static_cast<int>(std::lround(tick.counts / kHighestReading * (ramp.height() - 1)));
        painter.drawLine(ramp.right() + 1, y, ramp.right() + 5, y);
        painter.drawText(QRect(ramp.right() + 8, y - 10, width() - ramp.right() - 8, 20),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         QString::number(tick.kpa, 'f', decimals));
    }
    if (!calibration_.calibrated()) {
        painter.setPen(QColor(200, 0, 0));
        painter.drawText(QRect(0, height() - kFootHeight, width(), kFootHeight), Qt::AlignCenter,
                         units::uncalibratedText());
    }
}
