/*
 * Paints the parts of the static analysis that are not bar charts, each into a target rectangle
 * chosen by the caller. These are the peak image with the foot zones drawn over it, the left/right
 * ratio bar, each foot's result caption with its outline, share circles, the image with lines
 * across each foot, the arch classification scale and the region share boxes. Foot rectangles come
 * from analysis.feet in plate cells. The zone overlay divides each cell by kFigureSubdivision and
 * maps that lattice onto the target through LatticeToTarget. analysisImageSide picks a side for
 * paintAnalysisImage's target, and each public painter draws between save and restore.
 */
#include "StaticPainters.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>

#include "FootOutline.h"
#include "ZoneLoads.h"

namespace {

// Cells of a foot rectangle along an edge before it is drawn with its zones.
constexpr int kDrawnFootMinEdge = 2;
// The zones are drawn on the lattice the figures are computed on, whatever the drawn size.
constexpr int kLatticeSide = kPlateCells * kFigureSubdivision;
// The analysis image is designed at 500 pixels; its zone numbers are 20 pixels high there.
constexpr double kZoneNumberShare = 20.0 / 500.0;

QFont labelFont(int pixelSize) {
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(pixelSize);
    return font;
}

// Draws text with its top-left corner at topLeft.
void drawTextAt(QPainter& painter, const QPoint& topLeft, const QString& text) {
    // The box is sized exactly to the text, so top-left alignment puts the text's corner at
    // topLeft.
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())),
                     Qt::AlignLeft | Qt::AlignTop, text);
}

bool isDrawable(const QRect& rect) {
    // A foot that is kDrawnFootMinEdge cells or fewer along either side gets no zone overlay.
    return rect.width() > kDrawnFootMinEdge && rect.height() > kDrawnFootMinEdge;
}

// Lattice coordinates of the analysis image to the target's coordinates. Exact for a target
// whose side is a multiple of 50, so on screen every line lands on its cell's edge.
class LatticeToTarget {
public:
    explicit LatticeToTarget(const QRect& target) : target_(target) {}
    // Example: on a 500 px target, lattice value v lies v × 500 / kLatticeSide px from the left
    // edge. The double division keeps fractional positions.
    double x(int v) const { return target_.left() + double(v) * target_.width() / kLatticeSide; }
    double y(int v) const { return target_.top() + double(v) * target_.height() / kLatticeSide; }
    QRectF rect(int left, int top, int right, int bottom) const {
        return QRectF(QPointF(x(left), y(top)), QPointF(x(right), y(bottom)));
    }

private:
    QRect target_;
};

void paintFootZones(QPainter& painter, const LatticeToTarget& map, FootSide side,
                    const QRect& rect) {
    if (!isDrawable(rect)) return;
    const std::vector<ZoneArea> areas = zoneAreas(side, rect, kFigureSubdivision);
    if (areas.empty()) return;
    constexpr int s = kFigureSubdivision;
    // Cell coordinates become lattice ones by multiplying by s. The outline reaches one cell past
    // x + width and past y + height, so a rect at x 3 with width 10 spans lattice 3s to 14s.
    const QRectF outline = map.rect(s * rect.x(), s * rect.y(), s * (rect.x() + rect.width() + 1),
                                    s * (rect.y() + rect.height() + 1));
    painter.drawRect(outline);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const ZoneArea& zone = areas[i];
        // Consecutive zones with the same top are treated as one band. The last zone of a band
        // draws a line across the whole outline at its bottom; the others draw a divider at their
        // right edge, inside the band.
        const bool lastOfBand = i + 1 == areas.size() || areas[i + 1].top != zone.top;
        if (lastOfBand)
            painter.drawLine(QPointF(outline.left(), map.y(zone.bottom)),
                             QPointF(outline.right(), map.y(zone.bottom)));
        else
            painter.drawLine(QPointF(map.x(zone.right), map.y(zone.top)),
                             QPointF(map.x(zone.right), map.y(zone.bottom)));
        // The number is drawn in the font and pen that paintAnalysisImage set.
        painter.drawText(map.rect(zone.left, zone.top, zone.right, zone.bottom), Qt::AlignCenter,
                         QString::number(zone.zone));
    }
}

}  // namespace

int analysisImageSide(int width, int height) {
    // Keeps 10 px of width and 2 px of height free, then rounds down to a multiple of kPlateCells
    // so that each plate cell spans whole pixels. If there is no room, the result is 0.
    const int fit = std::min(width - 10, height - 2);
    return fit <= 0 ? 0 : fit / kPlateCells * kPlateCells;
}

void paintAnalysisImage(QPainter& painter, const QRect& target, const QImage& image,
                        const StaticAnalysis& analysis, const QColor& zoneLine) {
    painter.save();
    // White comes first, so a null image leaves a blank square under the zone lines.
    painter.fillRect(target, Qt::white);
    if (!image.isNull()) painter.drawImage(target, image);
    QFont numbers;
    // Keeps the design's 20 px at 500 px in proportion: a 250 px wide target gets 10 px numbers,
    // and never less than 1 px.
    numbers.setPixelSize(std::max(1, qRound(kZoneNumberShare * target.width())));
    painter.setFont(numbers);
    painter.setPen(zoneLine);
    painter.setBrush(Qt::NoBrush);
    const LatticeToTarget map(target);
    for (const FootSide side : kFootSides)
        paintFootZones(painter, map, side, analysis.feet[side].rect);
    painter.restore();
}

void paintRatioBar(QPainter& painter, const QRect& target, const StaticAnalysis& analysis,
                   const QColor& leftColor, const QColor& rightColor) {
    const FootRecord& left = analysis.feet[kLeftFoot];
    const FootRecord& right = analysis.feet[kRightFoot];
    painter.save();
    painter.translate(target.topLeft());
    const QRect bar(QPoint(0, 0), target.size());
    painter.setFont(labelFont(12));
    const int width = bar.width();
    const QFontMetrics metrics = painter.fontMetrics();
    if (left.total + right.total != 0) {
        // The right colour fills the whole bar, and the left colour is painted over the left
        // foot's share. A 300 px bar with a share of 40 gets 120 px of left colour, with integer
        // division truncating.
        painter.fillRect(bar, rightColor);
        painter.fillRect(QRect(0, 0, width * left.share / 100, bar.height()), leftColor);
        painter.setPen(Qt::white);
        // Each end shows total/share%, the right text ending 2 px from the right edge.
        const QString leftText = QString("%1/%2%").arg(left.total).arg(left.share);
        const QString rightText = QString("%1/%2%").arg(right.total).arg(right.share);
        drawTextAt(painter, QPoint(2, 6), leftText);
        drawTextAt(painter, QPoint(width - metrics.horizontalAdvance(rightText) - 2, 6), rightText);
    } else {
        // When the two totals sum to zero, the bar is white with a black frame and "0/0%" at both
        // ends.
        painter.fillRect(bar, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(QRect(1, 0, width - 3, bar.height() - 2));
        painter.setPen(Qt::darkBlue);
        const QString empty = "0/0%";
        drawTextAt(painter, QPoint(4, 6), empty);
        drawTextAt(painter, QPoint(width - metrics.horizontalAdvance(empty) - 4, 6), empty);
    }
    painter.restore();
}

void paintResultLabel(QPainter& painter, const QRect& target, FootSide side,
                      const QString& footType) {
    constexpr int kOutlineSide = 156;
    painter.save();
    painter.translate(target.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = labelFont(13);
    QFont bold = font;
    // 75 is the bold weight on Qt's 0 to 99 scale.
    bold.setWeight(75);
    const bool isLeft = side == kLeftFoot;
    const QString caption = isLeft ? "结果(左)" : "结果(右)";
    painter.setFont(bold);
    const int typeWidth = painter.fontMetrics().horizontalAdvance(footType);
    painter.setFont(font);
    // m is the wider of the caption and the bold foot type, so both rows share one box. That box
    // sits against the right edge for the left foot and against the left edge for the right foot.
    const int m = std::max(painter.fontMetrics().horizontalAdvance(caption), typeWidth);
    const int x = isLeft ? target.width() - m - 2 : 0;
    const int middle = target.height() / 2;
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, middle - 20, m, 18), Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.setFont(bold);
    painter.setPen(Qt::darkRed);
    painter.drawText(QRect(x, middle + 2, m, 18), Qt::AlignLeft | Qt::AlignVCenter, footType);
    // The outline is a 156 px square placed 2.5% of the height from the top, 70 px in from the far
    // side of the text.
    const int top = static_cast<int>(target.height() * 0.025);
    const int outlineLeft = isLeft ? target.width() - kOutlineSide - 70 : 70;
    paintFootOutline(painter, QRectF(outlineLeft, top, kOutlineSide, kOutlineSide), side);
    painter.restore();
}

void paintShareCircle(QPainter& painter, const QRect& target, FootSide side, ShareRow row,
                      int share) {
    // Colours are indexed by the row's value, 0 to 2.
    static const std::array<QColor, 3> kRowColors{QColor(246, 208, 114), QColor(48, 184, 174),
                                                  QColor(106, 148, 205)};
    constexpr int kDiameter = 74;
    painter.save();
    painter.translate(target.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont(13));
    painter.setPen(Qt::white);
    painter.setBrush(kRowColors[static_cast<int>(row)]);
    const QString text = QString("%1%").arg(share);
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    const int middle = target.height() / 2;
    QRect circle;
    QRect textBox;
    // The left foot's circle sits 4 px from the right edge and the right foot's 4 px from the left
    // edge, both vertically centred, with the percentage near the circle's centre.
    if (side == kLeftFoot) {
        circle =
            QRect(target.width() - kDiameter - 4, middle - kDiameter / 2, kDiameter, kDiameter);
        textBox = QRect(target.width() - 39 - textWidth / 2, middle - 10, textWidth, 20);
    } else {
        circle = QRect(4, (target.height() - kDiameter) / 2, kDiameter, kDiameter);
        textBox = QRect((kDiameter - textWidth) / 2 + 4, middle - 10, textWidth, 20);
    }
    painter.drawEllipse(circle);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void paintImageWithLines(QPainter& painter, const QRect& target, const QImage& image,
                         const StaticAnalysis& analysis, const std::vector<double>& fractions) {
    painter.save();
    painter.fillRect(target, Qt::white);
    // a is the image side: the smaller target side less 10 px. Only the white fill is drawn when a
    // is not positive or the image is null.
    const int a = std::min(target.width() - 10, target.height() - 10);
    if (!image.isNull() && a > 0) {
        painter.translate(target.topLeft());
        // ox centres the square horizontally within a 5 px margin, and the image top is 5 px down.
        const int ox = (target.width() - 10 - a) / 2 + 5;
        painter.drawImage(QRect(ox, 5, a, a), image);
        const double u = static_cast<double>(a) / kPlateCells;
        painter.setPen(Qt::darkRed);
        for (const FootRecord& foot : analysis.feet) {
            const QRect& r = foot.rect;
            // A foot with a negative position or an empty size gets no lines.
            if (r.x() < 0 || r.y() < 0 || r.width() <= 0 || r.height() <= 0) continue;
            for (const double p : fractions) {
                // Each fraction p of the foot's length is shifted one cell down plus the 5 px
                // margin. With u 5, r.y 10, height 20 and p 0.5 this gives 50 + 50 + 5 + 5 = 110.
                // Each line spans the foot's cells plus one, as the zone outline does.
                const double y = r.y() * u + r.height() * u * p + u + 5;
                painter.drawLine(QPointF(r.x() * u + ox, y),
                                 QPointF((r.x() + r.width() + 1) * u + ox, y));
            }
        }
    }
    painter.restore();
}

void paintClassificationScale(QPainter& painter, const QRect& target) {
    constexpr int kBandCount = 5;
    static const std::array<QColor, kBandCount> kBands{QColor(106, 148, 205), QColor(48, 184, 174),
                                                       QColor(120, 190, 90), QColor(246, 208, 114),
                                                       QColor(232, 120, 90)};
    static const QStringList kTypes{"高足弓", "轻微高足弓", "正常足", "轻微扁平足", "扁平足"};
    // Six limits for five bands of equal width, whatever the percentages: limit i sits on the left
    // edge of band i, and the last one on the right edge of band 4.
    static const QStringList kLimits{"0%", "5%", "10%", "20%", "28%", "100%"};
    const int width = target.width() - 4;
    const int height = target.height() - 4;
    if (width <= 0 || height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A text row above the bands for the limits and one below for the foot types; the texts
    // keep their size (13 points, as the form's labels) unless the scale is too low for them.
    QFont font("Microsoft YaHei");
    // Example: a 64 px target, 60 px inside, gives 60 / 5 = 12 px text.
    font.setPixelSize(std::clamp(height / 5, 8, 17));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int row = metrics.height() + 2;
    const int bandWidth = width / kBandCount;
    // The width left over by the integer division into bands is split on both sides, which centres
    // the scale.
    const int left = target.left() + 2 + (width - bandWidth * kBandCount) / 2;
    const QRect bands(left, target.top() + 2 + row + 4, bandWidth * kBandCount,
                      std::max(6, height - 2 * row - 8));
    for (int i = 0; i < kBandCount; ++i) {
        const QRect band(bands.left() + i * bandWidth, bands.top(), bandWidth, bands.height());
        painter.fillRect(band, kBands[i]);
        painter.setPen(Qt::black);
        painter.drawText(QRect(band.left(), bands.bottom() + 4, bandWidth, row), Qt::AlignCenter,
                         kTypes[i]);
    }
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    for (int i = 0; i <= kBandCount; ++i) {
        const int x = bands.left() + i * bandWidth;
        painter.drawLine(x, bands.top() - 3, x, bands.bottom() + 2);
    }
    // Each limit centred on its band edge, the outer ones kept inside the scale.
    painter.setPen(Qt::black);
    for (int i = 0; i < kLimits.size(); ++i) {
        const int textWidth = metrics.horizontalAdvance(kLimits[i]);
        const int centre = bands.left() + i * bandWidth;
        // The clamp keeps "0%" and "100%" from running past the target's edges. The max covers a
        // target narrower than the text.
        const int x = std::clamp(centre - textWidth / 2, target.left(),
                                 std::max(target.left(), target.right() - textWidth));
        painter.drawText(QRect(x, target.top() + 2, textWidth, row),
                         Qt::AlignCenter | Qt::TextDontClip, kLimits[i]);
    }
    painter.restore();
}

void paintRegionShares(QPainter& painter, const QRect& target, const StaticAnalysis& analysis) {
    const FootRecord& left = analysis.feet[kLeftFoot];
    const FootRecord& right = analysis.feet[kRightFoot];
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.translate(target.topLeft());
    constexpr double kDesignWidth = 205.0;
    constexpr double kDesignHeight = 640.0;
    // Laid out at 205 x 640 and only ever scaled down. A 150 x 400 target gives min(1, 0.73,
    // 0.625) = 0.625; a larger target keeps the design size at its top left.
    const double scale =
        std::min({1.0, target.width() / kDesignWidth, target.height() / kDesignHeight});
    painter.scale(scale, scale);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::NoBrush);
    for (const int top : {10, 220, 430}) painter.drawRect(1, top, 200, 200);
    painter.setPen(Qt::darkBlue);
    painter.setFont(labelFont(13));
    // The first box is split into left and right, the second into front over rear of both feet,
    // and the third into quadrants of each foot's front and rear halves.
    painter.drawLine(101, 10, 101, 210);
    painter.drawLine(1, 320, 201, 320);
    painter.drawLine(1, 530, 201, 530);
    painter.drawLine(101, 430, 101, 630);
    const auto text = [&painter](int x, int y, const QString& value) {
        // Flags 0 give top-left alignment in a 60 x 20 box, in design coordinates.
        painter.drawText(QRect(x, y, 60, 20), 0, value);
    };
    const auto percent = [](int value) { return QString("%1%").arg(value); };
    text(41, 100, "左足");
    text(135, 100, "右足");
    text(41, 118, percent(left.share));
    text(135, 118, percent(right.share));
    text(81, 260, "足前区");
    text(81, 278, percent(analysis.bothFeet.front));
    text(81, 360, "足后区");
    text(81, 378, percent(analysis.bothFeet.rear));
    text(31, 470, "左足前区");
    text(31, 490, percent(left.frontHalfShare));
    text(131, 470, "右足前区");
    text(131, 490, percent(right.frontHalfShare));
    text(31, 570, "左足后区");
    text(31, 590, percent(left.rearHalfShare));
    text(131, 570, "右足后区");
    text(131, 590, percent(right.rearHalfShare));
    painter.restore();
}
