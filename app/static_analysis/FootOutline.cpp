/*
 * Paints a stylised foot sole as a vector path. The path is laid out once, for a right foot in a
 * 100 x 100 box. paintFootOutline scales that box to the smaller side of the target, centres it
 * there and, for the left foot, mirrors it horizontally, so one shape serves both feet.
 */
#include "FootOutline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace {

// The sole of a right foot seen from above, in a 100 x 100 box; the big toe points to the
// left, toward the other foot.
QPainterPath rightSole() {
    QPainterPath sole;
    // The sole is one closed loop of cubic curves that starts and ends at the heel's bottom point
    // (50, 97). The five toes are separate ellipses, the largest first, at the left.
    sole.moveTo(50, 97);
    sole.cubicTo(61, 97, 66, 89, 66, 79);
    sole.cubicTo(66, 65, 70, 53, 72, 43);
    sole.cubicTo(74, 33, 74, 27, 70, 23);
    sole.cubicTo(62, 17, 46, 16, 36, 19);
    sole.cubicTo(28, 22, 26, 29, 28, 37);
    sole.cubicTo(31, 47, 41, 56, 40, 66);
    sole.cubicTo(39, 76, 34, 82, 36, 90);
    sole.cubicTo(38, 96, 44, 97, 50, 97);
    const std::array<QRectF, 5> toes{QRectF(29, 3, 12, 14), QRectF(43, 6, 8, 10),
                                     QRectF(52, 9, 7, 9), QRectF(60, 12, 6, 8),
                                     QRectF(66, 16, 5, 7)};
    for (const QRectF& toe : toes) sole.addEllipse(toe);
    return sole;
}

}  // namespace

void paintFootOutline(QPainter& painter, const QRectF& target, FootSide side) {
    const double side100 = std::min(target.width(), target.height()) / 100.0;
    // An empty or inverted target gives a non-positive scale, and nothing is painted.
    if (side100 <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.center().x() - 50 * side100, target.center().y() - 50 * side100);
    // The shift by the box width followed by scale(-1, 1) flips x inside the same square: box x 0
    // lands at the right edge and x 100 at the left.
    if (side == kLeftFoot) {
        painter.translate(100 * side100, 0);
        painter.scale(-1, 1);
    }
    // Everything after this line is in box units. The 1.2 pen width and the gradient from toes (y
    // 0) to heel (y 100) therefore scale with the drawn size.
    painter.scale(side100, side100);
    painter.setPen(QPen(QColor(70, 90, 120), 1.2));
    QLinearGradient fill(0, 0, 0, 100);
    fill.setColorAt(0, QColor(214, 226, 240));
    fill.setColorAt(1, QColor(188, 204, 226));
    painter.setBrush(fill);
    painter.drawPath(rightSole());
    painter.restore();
}
