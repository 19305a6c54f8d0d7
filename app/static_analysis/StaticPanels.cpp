/*
 * Composes the two printable panels from the static painters. The arch panel stacks the two result
 * labels at the top, then the image with its 40 % and 70 % lines between one column of share
 * circles per foot, then the classification scale. The region panel puts the image with its 50 %
 * line at the top left and the share boxes against the right edge. Both fill the target white
 * first and wrap their work in save/restore. In the arch panel the image square is sized from the
 * space the text around it leaves, so it shrinks to zero rather than overlap.
 */
#include "StaticPanels.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "StaticPainters.h"

namespace {

constexpr int kResultHeight = 170;
constexpr int kResultGap = 24;  // between the two results' texts, half of it on each side
constexpr int kCircleBoxWidth = 90;
// Least width kept for each foot's share column beside the image; the image side gives way to it.
constexpr int kLeastCircleColumn = 150;
constexpr int kRegionSharesWidth = 205;
constexpr int kRegionSharesHeight = 640;

// One foot's three share circles in column, the circles toward the image in the middle and
// their captions outside.
void paintShareColumn(QPainter& painter, const QRect& column, FootSide side,
                      const FootRecord& foot) {
    const struct {
        ShareRow row;
        int share;
        const char* left;
        const char* right;
    } rows[] = {{ShareRow::Front, foot.front, "左足前区", "右足前区"},
                {ShareRow::Middle, foot.middle, "左足中区", "右足中区"},
                {ShareRow::Rear, foot.rear, "左足后区", "右足后区"}};
    // Integer thirds, so any remainder is left blank at the bottom: a 500 pixel column gives rows
    // of 166 pixels ending at 498.
    const int rowHeight = column.height() / 3;
    const bool left = side == kLeftFoot;
    QFont caption("Microsoft YaHei UI");
    caption.setPixelSize(13);
    for (int i = 0; i < 3; ++i) {
        const int top = column.top() + i * rowHeight;
        // The circle box sits on the column's edge next to the image: the right edge for the left
        // foot, the left edge for the right foot. The caption takes the rest, e.g. for a column at
        // x 0 with width 200 the left foot's circle spans 110..199 and its caption 0..109.
        const QRect circle(left ? column.right() - kCircleBoxWidth + 1 : column.left(), top,
                           kCircleBoxWidth, rowHeight);
        const QRect text(left ? column.left() : circle.right() + 1, top,
                         column.width() - kCircleBoxWidth, rowHeight);
        paintShareCircle(painter, circle, side, rows[i].row, rows[i].share);
        // Font and pen are set only for the caption and restored, so they do not carry into the
        // next row's circle.
        painter.save();
        painter.setFont(caption);
        painter.setPen(Qt::black);
        painter.drawText(text, Qt::AlignCenter,
                         QString::fromUtf8(left ? rows[i].left : rows[i].right));
        painter.restore();
    }
}

}  // namespace

void paintArchPanel(QPainter& painter, const QRect& target, const QImage& image,
                    const StaticAnalysis& analysis) {
    painter.save();
    painter.fillRect(target, Qt::white);
    // A scale of an eighth of the height, kept between 50 and 90: 640 gives 80, 300 gives 50, 1000
    // gives 90.
    const int scaleHeight = std::clamp(target.height() / 8, 50, 90);
    // The two results across the top, the image with the share circles on either side below
    // them, the classification scale at the bottom.
    const int half = target.width() / 2 - kResultGap;
    // Each label is half the width less the gap, anchored to its own outer edge, so the gap lies
    // in the middle.
    paintResultLabel(painter, QRect(target.left(), target.top(), half, kResultHeight), kLeftFoot,
                     analysis.feet[kLeftFoot].footType);
    paintResultLabel(painter, QRect(target.right() - half + 1, target.top(), half, kResultHeight),
                     kRightFoot, analysis.feet[kRightFoot].footType);
    // The image side leaves 150 pixels per circle column and room for the labels, the scale and
    // its 12 pixel gap. For 1000 x 800 this is min(700, 800 - 170 - 90 - 16) = 524.
    const int side = std::max(0, std::min(target.width() - 2 * kLeastCircleColumn,
                                          target.height() - kResultHeight - scaleHeight - 16));
    const QRect imageBox(target.center().x() - side / 2, target.top() + kResultHeight, side, side);
    paintImageWithLines(painter, imageBox, image, analysis, {0.4, 0.7});
    // Each column runs from the target's edge to the image, so it takes all the width beside the
    // square, not only kLeastCircleColumn.
    paintShareColumn(painter,
                     QRect(target.left(), imageBox.top(), imageBox.left() - target.left(), side),
                     kLeftFoot, analysis.feet[kLeftFoot]);
    paintShareColumn(
        painter,
        QRect(imageBox.right() + 1, imageBox.top(), target.right() - imageBox.right(), side),
        kRightFoot, analysis.feet[kRightFoot]);
    // The scale is four fifths of the width, at most 600, centred 12 pixels below the image.
    const int scaleWidth = std::min(target.width() * 4 / 5, 600);
    paintClassificationScale(painter, QRect(target.center().x() - scaleWidth / 2,
                                            imageBox.bottom() + 12, scaleWidth, scaleHeight));
    painter.restore();
}

void paintRegionPanel(QPainter& painter, const QRect& target, const QImage& image,
                      const StaticAnalysis& analysis) {
    const int sharesHeight = std::min(kRegionSharesHeight, target.height());
    // The image square sits at the top left with a 10 pixel gap before the 205 pixel share boxes.
    // For 800 x 600 its side is min(585, 600) = 585.
    const int imageSide = std::min(target.width() - kRegionSharesWidth - 10, target.height());
    painter.save();
    painter.fillRect(target, Qt::white);
    paintImageWithLines(painter, QRect(target.topLeft(), QSize(imageSide, imageSide)), image,
                        analysis, {0.5});
    paintRegionShares(painter,
                      QRect(target.right() - kRegionSharesWidth + 1, target.top(),
                            kRegionSharesWidth, sharesHeight),
                      analysis);
    painter.restore();
}
