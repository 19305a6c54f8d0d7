// The two panels of a static analysis that the report prints whole, composed of the pictures
// the static view shows on its "足弓分析" and "区域受力分析" pages.
#pragma once

#include <QImage>
#include <QRect>

#include "StaticAnalysis.h"

class QPainter;

// "足弓分析": the result, foot type and outline of each foot with the front, middle and rear
// share circles beside the analysis image with its 40 % and 70 % lines, and the classification
// scale below.
void paintArchPanel(QPainter& painter, const QRect& target, const QImage& image,
                    const StaticAnalysis& analysis);

// "区域受力分析": the analysis image with its 50 % lines beside the share boxes.
void paintRegionPanel(QPainter& painter, const QRect& target, const QImage& image,
                      const StaticAnalysis& analysis);
