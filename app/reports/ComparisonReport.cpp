/*
 * Lays out one subject's comparison report, several baseline measurements against one follow-up,
 * into a PDF. comparisonReportData collects the rows, figures, sway results and Romberg tables
 * from history entries by the indices in an EntryComparison. composeComparisonPdf passes
 * writeReportPdf a callback that builds a ComparisonPainter on its painter and device and draws
 * the page. drawPage goes from top to bottom: header, title, dates, the figure table, the note
 * under it, the two sway plots, then Romberg tables, starting further pages when they do not fit.
 */
#include "ComparisonReport.h"

#include <QStringList>
#include <algorithm>

#include "ComparisonTablePainters.h"
#include "ComparisonTexts.h"
#include "RecordingCatalog.h"
#include "SwayPlotPainter.h"

namespace {

class ComparisonPainter : public ReportPageFrame {
public:
    ComparisonPainter(QPainter& painter, QPagedPaintDevice& device, const ReportMaker& maker,
                      const QString& imageFolder, const ComparisonReportData& data)
        : ReportPageFrame(painter, device, maker, imageFolder, data.subject), data_(data) {}

    void drawPage(const QDateTime& time);

private:
    void drawDates(int top);
    int drawSwayPlots(int top);

    // A reference: the data must outlive the painter, as it does within composeComparisonPdf's
    // callback.
    const ComparisonReportData& data_;
};

void ComparisonPainter::drawDates(int top) {
    QStringList baseline;
    for (const MeasurementRow& row : data_.baseline) baseline << measurementTimeText(row);
    setFontSize(9);
    p_.setPen(Qt::black);
    p_.drawText(QRect(20, top, width_ - 60, 16), Qt::AlignLeft | Qt::AlignVCenter,
                QString("基线（%1 次）：%2").arg(data_.baseline.size()).arg(baseline.join("，")));
    // The low-pass frequency is given to 3 significant digits: 0.5 shows "0.5", 12.5 shows "12.5".
    p_.drawText(QRect(20, top + 18, width_ - 60, 16), Qt::AlignLeft | Qt::AlignVCenter,
                QString("复测：%1    条件：%2    低通 %3 Hz")
                    .arg(measurementTimeText(data_.followUp), measureModeText(data_.followUp.mode))
                    .arg(data_.lowpassHz, 0, 'g', 3));
}

// The last baseline recording's and the follow-up's sway side by side, at the scale that holds
// both, so that the eye compares like with like.
int ComparisonPainter::drawSwayPlots(int top) {
    // Two squares with 20-unit gaps: a width_ of 760 gives a side of 340, at left 20 and 380.
    const int side = (width_ - 80) / 2;
    const struct {
        const std::optional<PosturographyResults>& results;
        QString caption;
    } plots[] = {
        {data_.baselineSway, "基线 " + measurementTimeText(data_.baseline.back())},
        {data_.followUpSway, "复测 " + measurementTimeText(data_.followUp)},
    };
    // span is the larger half-span of the plots that have results. Each plot is scaled by its own
    // half-span over span: 12 mm and 8 mm give 1 and about 0.67, so the smaller sway draws
    // smaller.
    double span = 0;
    for (const auto& plot : plots)
        if (plot.results) span = std::max(span, swayPlotHalfSpanMm(*plot.results));
    setFontSize(9);
    for (int i = 0; i < 2; ++i) {
        const int left = 20 + i * (side + 20);
        p_.setPen(Qt::black);
        p_.drawText(QRect(left, top, side, 16), Qt::AlignHCenter | Qt::AlignVCenter,
                    plots[i].caption);
        const QRectF area(left, top + 18, side, side);
        if (plots[i].results) {
            paintSwayPlot(p_, area, *plots[i].results,
                          {swayPlotHalfSpanMm(*plots[i].results) / span, {}});
        } else {
            p_.drawRect(area);
            p_.drawText(area, Qt::AlignCenter, "记录过短，无摆动图");
        }
    }
    // The bottom of the squares, where the next block may start.
    return top + 18 + side;
}

void ComparisonPainter::drawPage(const QDateTime& time) {
    drawPageHeader();
    drawTitleBlock("平衡功能对比报告", time, "对比分析");
    // The fixed positions sit below the title block.
    drawDates(182);

    std::vector<ComparisonRowText> rows;
    for (const FigureComparison& figure : data_.figures) rows.push_back(comparisonRowText(figure));
    // The table returns the height it used, so the note goes right below it.
    int y = 226 + int(paintComparisonTable(p_, QRectF(20, 226, width_ - 60, 260), rows));
    setFontSize(8);
    p_.setPen(Qt::black);
    // The wrapped note is measured first so that the sway plots start under its last line.
    const QRect note = p_.fontMetrics().boundingRect(
        QRect(20, y + 4, width_ - 60, 60), Qt::TextWordWrap, mdcSourceText(data_.figures));
    p_.drawText(note, Qt::TextWordWrap, mdcSourceText(data_.figures));
    y = drawSwayPlots(note.bottom() + 10) + 14;
    constexpr int kRombergHeight = 150;
    for (const RombergOfDay& day : data_.romberg) {
        // A table 150 high needs its top at 910 or above: at y = 950 it goes to a new page,
        // starting at y = 50.
        if (y + kRombergHeight > 1060) {  // more days than the page holds: a next page
            drawPageFooter();
            startPage(nullptr);
            y = 50;
        }
        y += int(paintRombergTable(p_, QRectF(20, y, width_ - 60, kRombergHeight), day)) + 10;
    }
    drawPageFooter();
}

}  // namespace

ComparisonReportData comparisonReportData(const ReportSubject& subject,
                                          const std::vector<HistoryEntry>& entries,
                                          const EntryComparison& comparison, double lowpassHz) {
    ComparisonReportData data;
    data.subject = subject;
    // The baseline must not be empty, since its last entry supplies the baseline sway, and all
    // indices must lie within entries.
    for (std::size_t i : comparison.baseline) data.baseline.push_back(entries[i].row);
    const HistoryEntry& followUp = entries[comparison.followUp];
    data.followUp = followUp.row;
    data.figures = comparison.figures;
    data.baselineSway = entries[comparison.baseline.back()].figures.posturography.results;
    data.followUpSway = followUp.figures.posturography.results;
    data.romberg = comparison.romberg;
    data.lowpassHz = lowpassHz;
    return data;
}

ComposedReport composeComparisonPdf(const QString& pdfPath, const ComparisonReportData& data,
                                    const ReportMaker& maker, const QString& imageFolder,
                                    const QDateTime& time) {
    // The callback returns what the page reports as painted, and writeReportPdf builds the result
    // from it.
    return writeReportPdf(pdfPath, "平衡功能对比报告",
                          [&](QPainter& painter, QPagedPaintDevice& device) {
                              ComparisonPainter page(painter, device, maker, imageFolder, data);
                              page.drawPage(time);
                              return page.painted();
                          });
}
