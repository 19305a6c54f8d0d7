// The plantar outline of a foot beside the arch result: drawn as a path, so it stays sharp on
// screen and in print.
#pragma once

#include <QRectF>

#include "FootLocation.h"

class QPainter;

// The sole of side's foot seen from above, the big toe toward the other foot, filled in light
// blue, fitted into the square centred in target.
void paintFootOutline(QPainter& painter, const QRectF& target, FootSide side);
