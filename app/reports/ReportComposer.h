// Paints the A4 data report into a PDF from the analysed results: page header and footer on
// every page, the title block with the subject on page 1, the static analysis on pages 1 to 3
// (the pressure distribution with its kPa legend, both bar charts, the figures in units, the
// body-weight check, the calibration used and any sensor warning; the arch panel; the region
// panel with the zone loads in N and %), the two COP charts on page 4, the parameter table with
// the comment on page 5 and, when the recording has them, the standard posturographic measures
// with the sway plot (and the Romberg quotients of the recording's day where there are some) on
// page 6. Every picture is drawn by the painters the views use, so text stays text and lines
// stay lines; only the pressure image is a raster. Plain painting code: it needs a GUI
// application but no window.
#pragma once

#include <QString>

#include "ReportContent.h"
#include "ReportPageFrame.h"

// Writes the report to pdfPath, creating its folder when missing; the PDF is written whole or
// not at all. A logo or icon that cannot be read leaves its place blank, is named on stderr,
// and the report is still written.
ComposedReport composeReportPdf(const QString& pdfPath, const ReportContent& content);
