// The pictures of a static analysis, each painted from the results into a target rectangle:
// the static view paints its labels with them and the report its pages, so both show the same
// (and a PDF keeps text as text and lines as lines; only the pressure image is a raster).
// Every function leaves the painter's state as it found it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "FootLocation.h"
#include "StaticAnalysis.h"

class QPainter;

// Cells along each edge of the plate, and so of every analysis image.
constexpr int kPlateCells = PressureMatrix::kColumns;

// Side of the analysis image square in a box of width x height: the largest multiple of 50
// fitting width - 10 and height - 2, so that every cell is a whole number of pixels on screen.
// 0 when the box is too small.
int analysisImageSide(int width, int height);

// The analysis image (the peak grid through the colour scale, 500 x 500) scaled into the
// square target, white where there is none, with each foot rectangle outlined in zoneLine and
// divided into its eight numbered zones. A rectangle 2 cells wide or high or less, or one that
// zoneAreas refuses, is not drawn.
void paintAnalysisImage(QPainter& painter, const QRect& target, const QImage& image,
                        const StaticAnalysis& analysis, const QColor& zoneLine);

// The left/right ratio bar: "total/share%" of each foot on its colour, or "0/0%" twice on
// white while neither foot carries load.
void paintRatioBar(QPainter& painter, const QRect& target, const StaticAnalysis& analysis,
                   const QColor& leftColor, const QColor& rightColor);

// Caption "结果(左)"/"结果(右)", the foot type and the foot outline of side, the outline on the
// side away from the foot image.
void paintResultLabel(QPainter& painter, const QRect& target, FootSide side,
                      const QString& footType);

// Row of the share circles: front (zones 1-5), middle (zone 6), rear (zones 7-8).
enum class ShareRow { Front, Middle, Rear };

// A share circle of side with "share%" in it, at the target's edge facing the foot image.
void paintShareCircle(QPainter& painter, const QRect& target, FootSide side, ShareRow row,
                      int share);

// The analysis image fitted into target with a dark red line across each foot rectangle at
// every fraction of its height; white without an image.
void paintImageWithLines(QPainter& painter, const QRect& target, const QImage& image,
                         const StaticAnalysis& analysis, const std::vector<double>& fractions);

// The arch classification scale: five coloured bands with the foot types below them and the
// arch index limits above.
void paintClassificationScale(QPainter& painter, const QRect& target);

// The share boxes of the region panel: each foot's share, the front and rear shares of both
// feet and the front-half and rear-half shares of each foot. Laid out for 205 x 640 pixels;
// smaller targets show it scaled down.
void paintRegionShares(QPainter& painter, const QRect& target, const StaticAnalysis& analysis);
