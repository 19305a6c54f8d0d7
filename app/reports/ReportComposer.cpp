#include "ReportComposer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>

#include "AppConstants.h"
#include "AtomicWrite.h"
#include "CopChartPainter.h"
#include "FootFigures.h"
#include "MeasureTexts.h"
#include "ParameterTablePainter.h"
#include "PressureLegendPainter.h"
#include "PrivateFiles.h"
#include "StaticBarCharts.h"
#include "StaticPainters.h"
#include "StaticPanels.h"
#include "SwayPlotPainter.h"
#include "UnitTables.h"

namespace {

const char* const kFontFamily = "Microsoft Yahei UI";
const QColor kRuleColour(38, 41, 74);
const QColor kSubjectColour(30, 144, 255);
const QColor kWarningColour(200, 0, 0);
// The pages are laid out in pixels of a 96 dpi screen; a fixed resolution keeps every report
// the same whatever monitor (or none) the program runs on.
constexpr int kReportResolution = 96;

class ReportPainter {
public:
    ReportPainter(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content)
        : p_(painter),
          device_(device),
          content_(content),
          results_(content.results),
          width_(painter.viewport().width()),
          height_(painter.viewport().height()) {}

    void drawStaticReportPages();
    void drawBalanceReportPages();
    void drawPosturographyPage();
    int pages() const { return pageCounter_ - 1; }
    const QStringList& missingPictures() const { return missing_; }

private:
    void setFontSize(int points) {
        QFont font(kFontFamily);
        font.setPointSize(points);
        p_.setFont(font);
    }
    void setFontPixels(int pixels) {
        QFont font(kFontFamily);
        font.setPixelSize(pixels);
        p_.setFont(font);
    }
    void drawRule(int y) {
        p_.setPen(QPen(kRuleColour, 2));
        p_.drawLine(20, y, width_ - 40, y);
    }
    void drawPicture(const QRect& target, const QString& name) {
        const QString path = QDir(content_.imageFolder).filePath(name);
        const QPixmap picture(path);
        if (picture.isNull()) {
            std::fprintf(stderr, "report: picture %s cannot be read; its place stays blank\n",
                         qPrintable(path));
            missing_ << path;
            return;
        }
        p_.drawPixmap(target, picture);
    }
    // A new page with its header and caption at the top.
    void startPage(const char* caption) {
        device_.newPage();
        drawPageHeader();
        if (caption) p_.drawText(20, 60, QString::fromUtf8(caption));
    }

    void drawPageHeader();
    void drawPageFooter();
    void drawTitleBlock(const QString& title, const QDateTime& time, const QString& testType);
    void drawPressureDistribution(const QRect& area);
    void drawUnits(const QRect& area);

    QPainter& p_;
    QPagedPaintDevice& device_;
    const ReportContent& content_;
    const ReportResults& results_;
    const int width_;
    const int height_;
    int pageCounter_ = 1;
    QStringList missing_;
};

void ReportPainter::drawPageHeader() {
    drawPicture(QRect(20, 10, 92, 14), "companylogo.png");
    setFontSize(9);
    p_.drawText(120, 25, content_.maker.companyName);
    drawRule(30);
}

void ReportPainter::drawPageFooter() {
    drawRule(1070);
    setFontSize(8);
    p_.drawText(20, 1090, app::kReportVersionLabel);
    p_.drawText(180, 1090, manufacturerLine(content_.maker));
    p_.drawText(710, 1090, QString::number(pageCounter_));
    ++pageCounter_;
}

void ReportPainter::drawTitleBlock(const QString& title, const QDateTime& time,
                                   const QString& testType) {
    const ReportSubject& s = content_.subject;
    setFontSize(13);
    p_.drawText(280, 60, title);
    drawPicture(QRect(20, 68, 15, 15), "human.png");
    p_.setPen(Qt::black);
    setFontSize(10);
    p_.drawText(45, 80, QString("%1%2").arg("受试者唯一码: ", s.uniqueCode));

    p_.save();
    p_.setPen(kSubjectColour);
    setFontSize(9);
    const struct {
        int x;
        const char* label;
        const QString& value;
    } fields[] = {{45, "姓名: ", s.name},
                  {245, "年龄: ", s.age},
                  {315, "身高(cm): ", s.height},
                  {414, "体重(kg): ", s.weight},
                  {509, "优势侧: ", s.dominantSide},
                  {609, "患侧: ", s.affectedSide}};
    for (const auto& field : fields)
        p_.drawText(field.x, 105, QString("%1%2").arg(QString::fromUtf8(field.label), field.value));
    p_.restore();

    drawPicture(QRect(20, 118, 15, 15), "datetime.png");
    p_.drawText(45, 130, "报告时间: ");
    p_.drawText(105, 130, reportTimeText(time));
    drawPicture(QRect(20, 145, 15, 15), "testType.png");
    p_.drawText(45, 160, "测试类型: ");
    p_.drawText(105, 160, testType);
    drawRule(175);
}

// The pressure distribution as the static view's first page shows it: the analysis image with
// its legend on the left; the ratio bar with its titles, the contact areas and both bar charts
// on the right.
void ReportPainter::drawPressureDistribution(const QRect& area) {
    const StaticAnalysis& analysis = results_.staticAnalysis;
    const AnalysisColors& colours = results_.colours;
    constexpr int kColumnWidth = 290;
    constexpr int kLegendWidth = 60;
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
    if (units.bodyWeight) write(bodyWeightLine(units), Qt::black);
    write(calibrationLine(units.calibration), Qt::black);
    for (const QString& warning :
         recordingWarnings(results_.sensorHealth, units.calibration, units.bodyWeight))
        write(warning, kWarningColour);
    p_.restore();
}

void ReportPainter::drawStaticReportPages() {
    drawPageHeader();
    drawTitleBlock(QString("足底压力测试") + "数据报告",
                   content_.info.value("currentTime").toDateTime(), "足底压力测试");
    p_.drawText(20, 200, "足底压力分布");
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
    const double rate = balance.rate.framesPerSecond;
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
    const QRect box = p_.fontMetrics().boundingRect(QRect(20, 410, width_ - 40, height_ - 410),
                                                    Qt::TextWordWrap, comment);
    p_.drawText(box, Qt::TextWordWrap, comment);
    drawPageFooter();
}

// Drawn from the results, so lines and text stay vector in the PDF.
void ReportPainter::drawPosturographyPage() {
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
        QFont font(kFontFamily);
        font.setPointSize(7);
        font.setBold(line.heading);
        p_.setFont(font);
        p_.setPen(QColor(200, 200, 200));
        p_.drawLine(x, y + kRowHeight, x + columnWidth, y + kRowHeight);
        p_.setPen(line.heading ? kRuleColour : QColor(Qt::black));
        p_.drawText(QRect(x, y, columnWidth * 2 / 3, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    line.name);
        p_.drawText(QRect(x + columnWidth * 2 / 3, y, columnWidth / 3, kRowHeight),
                    Qt::AlignRight | Qt::AlignVCenter, line.value);
    }
    drawPageFooter();
}

}  // namespace

ComposedReport composeReportPdf(const QString& pdfPath, const ReportContent& content) {
    ComposedReport result;
    const QFileInfo target(pdfPath);
    if (!createPrivateFolder(target.absolutePath())) {
        result.problem = "cannot create the folder " + target.absolutePath();
        return result;
    }
    // Painted into memory first, then saved in one step: a full disk or a read-only folder is
    // reported, and never leaves a half-written report in place of an earlier one.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(kReportResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    writer.setCreator(app::kProductName);
    writer.setTitle("足底压力测试数据报告");
    QPainter painter;
    if (!painter.begin(&writer)) {
        result.problem = "cannot paint the report";
        return result;
    }
    ReportPainter pages(painter, writer, content);
    pages.drawStaticReportPages();
    pages.drawBalanceReportPages();
    pages.drawPosturographyPage();
    painter.end();
    result.missingPictures = pages.missingPictures();

    const QString problem = writeFileAtomically(pdfPath, pdf.data());
    if (!problem.isEmpty()) {
        result.problem = problem;
        return result;
    }
    result.written = true;
    result.pages = pages.pages();
    return result;
}
