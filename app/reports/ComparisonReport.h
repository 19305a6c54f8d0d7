// The comparison report: an A4 page (a second one when many Romberg days follow) with the data
// report's header and footer, the subject, the baseline's and the follow-up's dates, the
// figures table (baseline mean ± SD, follow-up, change, MDC95 and a mark where the change
// exceeds it), the two sway plots side by side at the same scale and the Romberg quotients
// where the subject has them. Drawn from the results as vector graphics, written whole or not
// at all.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "EntryComparison.h"
#include "ReportContent.h"
#include "ReportPageFrame.h"

struct ComparisonReportData {
    ReportSubject subject;
    std::vector<MeasurementRow> baseline;  // in time order
    MeasurementRow followUp;
    std::vector<FigureComparison> figures;
    // The sway of the last baseline recording and of the follow-up; nothing when too short.
    std::optional<PosturographyResults> baselineSway;
    std::optional<PosturographyResults> followUpSway;
    std::vector<RombergOfDay> romberg;
    double lowpassHz = kDefaultLowpassHz;
};

// The report's content from a comparison of entries for subject.
ComparisonReportData comparisonReportData(const ReportSubject& subject,
                                          const std::vector<HistoryEntry>& entries,
                                          const EntryComparison& comparison, double lowpassHz);

// Writes the report to pdfPath, published at time, with the maker's details and the pictures
// of imageFolder.
ComposedReport composeComparisonPdf(const QString& pdfPath, const ComparisonReportData& data,
                                    const ReportMaker& maker, const QString& imageFolder,
                                    const QDateTime& time);
