// The figures by which measurements of a subject are compared: the standard posturographic
// measures of the centre of pressure (with the default pre-processing unless another low-pass
// is given) and each foot's share of the load in the static analysis.
#pragma once

#include <QString>
#include <array>
#include <string>

#include "Measure.h"
#include "Posturography.h"

struct ComparisonFigure {
    const char* key;  // as in JSON and in the MDC table
    const char* label;
    const char* unit;
};
constexpr std::size_t kFigureCount = 8;
// mvelo, mveloAp, mveloMl, rdist, totex, ellipse95Area, leftShare, rightShare, in this order.
extern const std::array<ComparisonFigure, kFigureCount> kComparisonFigures;
using FigureValues = std::array<Measure, kFigureCount>;

struct RecordingFigures {
    QString problem;  // why the file gives no figures; empty when it does
    int measureMode = 0;
    int samples = 0;          // frames with pressure
    double rateHz = 0;        // the rate the analyses used
    std::string rateWarning;  // when the header's rate was replaced
    PosturographyOutcome posturography;
    // The posturographic figures are empty when the recording is too short for them.
    FigureValues values;
    // Each foot's type from its arch index (FootSide order), as the static analysis names it.
    std::array<QString, 2> footTypes;
};

// Loads and cleans the recording as the program opens it and computes its figures.
RecordingFigures figuresOfRecording(const QString& path, double lowpassHz = kDefaultLowpassHz);
