/*
 * Paints the data report's pages with ReportPainter, a page frame that adds the static, balance
 * and posturography pages to the shared header, footer and title block. composeReportPdf gives
 * writeReportPdf a callback that builds the painter over the PDF device and draws three groups in
 * a fixed order: the static pages, the two balance pages, then the posturography page when the
 * results hold one. Every page ends with drawPageFooter, which numbers it, so painted() afterwards
 * gives the page count and the unreadable pictures. Coordinates are pixels of the frame's 96 dpi
 * A4 layout.
 */
#include "ReportComposer.h"

#include <QPainter>
#include <algorithm>

#include "ComparisonTablePainters.h"
#include "CopChartPainter.h"
#include "FootFigures.h"
#include "MeasureTexts.h"
#include "ParameterTablePainter.h"
#include "PressureLegendPainter.h"
#include "StaticBarCharts.h"
#include "StaticPainters.h"
#include "StaticPanels.h"
#include "SwayPlotPainter.h"
#include "UnitTables.h"

namespace {

const QColor kWarningColour(200, 0, 0);

// Holds references into content, so content must outlive the painter; composeReportPdf keeps both
// inside one callback call.
class ReportPainter : public ReportPageFrame {
public:
    ReportPainter(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content)
        : ReportPageFrame(painter, device, content.maker, content.imageFolder, content.subject),
          content_(content),
          results_(content.results) {}

    void drawStaticReportPages();
    void drawBalanceReportPages();
    void drawPosturographyPage();

private:
    void drawPressureDistribution(const QRect& area);
    void drawUnits(const QRect& area);

    const ReportContent& content_;
    const ReportResults& results_;
};

// The pressure distribution as the static view's first page shows it: the analysis image with
// its legend on the left; the ratio bar with its titles, the contact areas and both bar charts
// on the right.
void ReportPainter::drawPressureDistribution(const QRect& area) {
    const StaticAnalysis& analysis = results_.staticAnalysis;
    const AnalysisColors& colours = results_.colours;
    constexpr int kColumnWidth = 290;
    constexpr int kLegendWidth = 60;
    // The image is square. For an area 700 wide and 540 high, side is min(700 - 290 - 60 - 20,
    // 540) = 330, and the column below starts 80 px right of the image and is 699 - 330 - 80 = 289
    // wide, since QRect::right() is left + width - 1.
    const int side = std::min(area.width() - kColumnWidth - kLegendWidth - 20, area.height());
    paintAnalysisImage(p_, QRect(area.topLeft(), QSize(side, side)), results_.analysisImage,
                       analysis, colours.zoneLine);
    paintPressureLegend(p_, QRect(area.left() + side + 4, area.top(), kLegendWidth, side),
                        results_.scale, results_.units.calibration.calibration);

    const QRect column(area.left() + side + kLegendWidth + 20, area.top(),
                       area.right() - area.left() - side - kLegendWidth - 20, area.height());
    p_.save();
    setFontPixels(12);
    p_.setPen(Qt::black);
    const int line = p_.fontMetrics().height();
    const QRect titles(column.left(), column.top(), column.width(), line);
    // The three titles share one line rectangle and are set apart only by their alignment.
    p_.drawText(titles, Qt::AlignLeft | Qt::AlignVCenter, "左足");
    p_.drawText(titles, Qt::AlignHCenter | Qt::AlignVCenter, "左足右足压力比值");
    p_.drawText(titles, Qt::AlignRight | Qt::AlignVCenter, "右足");
    const QRect ratio(column.left(), titles.bottom() + 4, column.width(), 30);
    paintRatioBar(p_, ratio, analysis, colours.leftFoot, colours.rightFoot);
    const QRect areas(column.left(), ratio.bottom() + 6, column.width(), line);
    const auto areaText = [&analysis](FootSide side) {
        return "接触面积：" + contactAreaText(analysis.feet[side].contactArea);
    };
    p_.drawText(areas, Qt::AlignLeft | Qt::AlignVCenter, areaText(kLeftFoot));
    p_.drawText(areas, Qt::AlignRight | Qt::AlignVCenter, areaText(kRightFoot));
    p_.restore();
    // Drawn after restore, so the two charts start from the painter's earlier font and pen; the
    // zone chart is 270 high and the pressure chart 190 below it, each after an 8 px gap.
    const QRect zones(column.left(), areas.bottom() + 8, column.width(), 270);
    paintZoneLoadChart(p_, zones, analysis, colours.leftFoot, colours.rightFoot);
    paintPressureChart(p_, QRect(column.left(), zones.bottom() + 8, column.width(), 190), analysis,
                       colours.leftFoot, colours.rightFoot);
}

// The figures in units; below them the body-weight check, where the units come from and, in
// red, what the reader must be warned of (faulty sensors, an unusable calibration, an
// implausible body weight).
void ReportPainter::drawUnits(const QRect& area) {
    const UnitFigures& units = results_.units;
    const QRect table(area.topLeft(), QSize(380, 126));
    paintFootUnitsTable(p_, table, units);
    p_.save();
    setFontSize(9);
    QRect line(area.left(), table.bottom() + 10, area.width(), area.bottom() - table.bottom() - 10);
    const auto write = [this, &line](const QString& text, const QColor& colour) {
        p_.setPen(colour);
        const QRect used = p_.boundingRect(line, Qt::TextWordWrap, text);
        p_.drawText(line, Qt::TextWordWrap, text);
        line.setTop(used.bottom() + 4);
    };
    // The body-weight line appears only when there is a body weight; the calibration line always;
    // then one red line for each warning.
    if (units.bodyWeight) write(bodyWeightLine(units), Qt::black);
    write(calibrationLine(units.calibration), Qt::black);
    for (const QString& warning :
         recordingWarnings(results_.sensorHealth, units.calibration, units.bodyWeight))
        write(warning, kWarningColour);
    p_.restore();
}

// Draws onto the device's current page without startPage, which is why composeReportPdf calls it
// before anything else; the second and third pages begin with startPage, which adds a page.
void ReportPainter::drawStaticReportPages() {
    drawPageHeader();
    drawTitleBlock(QString("足底压力测试") + "数据报告",
                   content_.info.value("currentTime").toDateTime(), "足底压力测试");
    p_.drawText(20, 200, "足底压力分布");
    // The width_ - 60 leaves 20 px on the left and 40 on the right, as the rules do.
    drawPressureDistribution(QRect(20, 212, width_ - 60, 540));
    drawUnits(QRect(20, 772, width_ - 60, 280));
    drawPageFooter();

    startPage("足弓分析");
    paintArchPanel(p_, QRect(20, 72, width_ - 60, 760), results_.analysisImage,
                   results_.staticAnalysis);
    drawPageFooter();

    startPage("区域受力分析");
    paintRegionPanel(p_, QRect(20, 72, width_ - 60, 700), results_.analysisImage,
                     results_.staticAnalysis);
    paintZoneUnitsTable(p_, QRect(20, 792, 420, 180), results_.units.statics);
    drawPageFooter();
}

void ReportPainter::drawBalanceReportPages() {
    const BalanceAnalysis& balance = results_.balance;
    // The frame rate turns frame positions into times on the charts' time axis.
    const double rate = balance.rate.framesPerSecond;
    // A null caption gives the header alone.
    startPage(nullptr);
    const ChartSeries position = copPositionSeries(balance.trajectory, rate);
    const ChartSeries speed = copSpeedSeries(balance.results, rate);
    paintCopChart(p_, QRectF(20, 44, width_ - 60, 460), copPositionChartStyle(), position,
                  position.timeRange, position.valueRange);
    paintCopChart(p_, QRectF(20, 540, width_ - 60, 460), copSpeedChartStyle(), speed,
                  speed.timeRange, speed.valueRange);
    drawPageFooter();

    startPage(nullptr);
    paintParameterTable(p_, QRect(20, 44, 460, 300), parameterRows(balance));
    p_.drawText(20, 400, "评语：");
    const QString comment = content_.info.value("evaluate").toString();
    // The comment wraps within width_ - 40 from y = 410 down to the page's bottom edge.
    const QRect box = p_.fontMetrics().boundingRect(QRect(20, 410, width_ - 40, height_ - 410),
                                                    Qt::TextWordWrap, comment);
    p_.drawText(box, Qt::TextWordWrap, comment);
    drawPageFooter();
}

// Drawn from the results, so lines and text stay vector in the PDF.
void ReportPainter::drawPosturographyPage() {
    // Without posturography results no page is added, so the report ends after the balance pages.
    if (!results_.posturography) return;
    const PosturographyResults& results = *results_.posturography;
    startPage(nullptr);
    setFontSize(11);
    p_.setPen(Qt::black);
    p_.drawText(20, 55, "静态平衡标准参数");
    setFontSize(8);
    p_.drawText(20, 72, preprocessingLine(results));
    const QString warning = protocolWarning(results);
    if (!warning.isEmpty()) {
        p_.setPen(QColor(200, 30, 30));
        p_.drawText(20, 86, warning);
        p_.setPen(Qt::black);
    }
    paintSwayPlot(p_, QRectF(20, 92, 380, 380), results);
    // The measures in two columns of name and value, each group under its heading.
    struct Line {
        bool heading;
        QString name;
        QString value;
    };
    std::vector<Line> lines;
    QString group;
    for (const MeasureRow& row : measureRows(results)) {
        // A heading row goes in whenever a row's group differs from the one before, and the
        // assignment inside the push_back records the new group; a group that comes back after
        // another gets a second heading.
        if (row.group != group) lines.push_back({true, group = row.group, {}});
        lines.push_back({false, row.name, row.value});
    }
    constexpr int kRowHeight = 14;
    constexpr int kTop = 490;
    const int perColumn = static_cast<int>((lines.size() + 1) / 2);
    const int columnWidth = (width_ - 60) / 2;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        const int x = 20 + i / perColumn * (columnWidth + 20);
        const int y = kTop + i % perColumn * kRowHeight;
        // The font is made again for each line because headings are bold and the others are not.
        QFont font(kReportFontFamily);
        font.setPointSize(7);
        font.setBold(line.heading);
        p_.setFont(font);
        p_.setPen(QColor(200, 200, 200));
        p_.drawLine(x, y + kRowHeight, x + columnWidth, y + kRowHeight);
        p_.setPen(line.heading ? reportRuleColour() : QColor(Qt::black));
        // The name takes the left two-thirds of the column, the value is right-aligned in the last
        // third.
        p_.drawText(QRect(x, y, columnWidth * 2 / 3, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    line.name);
        p_.drawText(QRect(x + columnWidth * 2 / 3, y, columnWidth / 3, kRowHeight),
                    Qt::AlignRight | Qt::AlignVCenter, line.value);
    }
    // Placed 24 px below the left column, which is never shorter than the right one.
    if (results_.romberg)
        paintRombergTable(p_, QRectF(20, kTop + perColumn * kRowHeight + 24, width_ - 60, 200),
                          *results_.romberg);
    drawPageFooter();
}

}  // namespace

ComposedReport composeReportPdf(const QString& pdfPath, const ReportContent& content) {
    return writeReportPdf(pdfPath, "足底压力测试数据报告",
                          [&content](QPainter& painter, QPagedPaintDevice& device) {
                              ReportPainter pages(painter, device, content);
                              pages.drawStaticReportPages();
                              pages.drawBalanceReportPages();
                              pages.drawPosturographyPage();
                              return pages.painted();
                          });
}
