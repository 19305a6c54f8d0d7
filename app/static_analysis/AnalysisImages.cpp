/*
 * Builds the path of the analysis image kept in a cache folder and renders a peak grid into it at
 * the fixed analysis size.
 */
#include "AnalysisImages.h"

#include "PressImage.h"

QString analysisImagePath(const QString& cacheFolder) { return cacheFolder + "/analysis.jpg"; }

QImage writeAnalysisImage(const ColorOfPressMap& scale, const QString& cacheFolder,
                          const PressureMatrix& peakGrid) {
    return renderPressImage(scale, peakGrid, kAnalysisImageSide, analysisImagePath(cacheFolder));
}
