// The image files of a static analysis in a recording's cache folder.
#pragma once

#include <QImage>
#include <QString>

#include "ColorScale.h"
#include "PressureMatrix.h"

// Side of every analysis image, in pixels.
constexpr int kAnalysisImageSide = 500;

// The analysis image kept on disk: cacheFolder + "/analysis.jpg".
QString analysisImagePath(const QString& cacheFolder);

// Renders peakGrid with scale, at 500 x 500, and writes it to analysisImagePath(cacheFolder):
// the one picture of a recording that is kept on disk (the balance view's plate drawing reads
// it). Returns the image, for the static view to paint. A failed write is not an error: the
// renderer prints "failed" and the plate drawing shows white.
QImage writeAnalysisImage(const ColorOfPressMap& scale, const QString& cacheFolder,
                          const PressureMatrix& peakGrid);
