/*
 * Draws the frame every report page shares and writes the finished PDF. A ReportPageFrame wraps a
 * painter and its paged device: startPage adds a page with its header, drawPageFooter draws the
 * footer and advances the page counter, and drawPicture notes each picture it cannot read;
 * painted() hands both to the caller. writeReportPdf creates the folder, paints the pages through
 * the caller's callback into a PDF held in memory, and only then saves the bytes in one step with
 * writeFileAtomically.
 */
#include "ReportPageFrame.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPixmap>
#include <cstdio>

#include "AppConstants.h"
#include "AtomicWrite.h"
#include "PrivateFiles.h"

namespace {

const QColor kSubjectColour(30, 144, 255);
// The pages are laid out in pixels of a 96 dpi screen; a fixed resolution keeps every report
// the same whatever monitor (or none) the program runs on.
constexpr int kReportResolution = 96;

}  // namespace

ReportPageFrame::ReportPageFrame(QPainter& painter, QPagedPaintDevice& device,
                                 const ReportMaker& maker, const QString& imageFolder,
                                 const ReportSubject& subject)
    : p_(painter),
      device_(device),
      width_(painter.viewport().width()),
      height_(painter.viewport().height()),
      maker_(maker),
      imageFolder_(imageFolder),
      subject_(subject) {}

void ReportPageFrame::setFontSize(int points) {
    QFont font(kReportFontFamily);
    font.setPointSize(points);
    p_.setFont(font);
}

void ReportPageFrame::setFontPixels(int pixels) {
    QFont font(kReportFontFamily);
    font.setPixelSize(pixels);
    p_.setFont(font);
}

void ReportPageFrame::drawRule(int y) {
    p_.setPen(QPen(reportRuleColour(), 2));
    p_.drawLine(20, y, width_ - 40, y);
}

void ReportPageFrame::drawPicture(const QRect& target, const QString& name) {
    const QString path = QDir(imageFolder_).filePath(name);
    const QPixmap picture(path);
    // A missing picture is logged and recorded, and painting goes on without it.
    if (picture.isNull()) {
        std::fprintf(stderr, "report: picture %s cannot be read; its place stays blank\n",
                     qPrintable(path));
        missing_ << path;
        return;
    }
    p_.drawPixmap(target, picture);
}

void ReportPageFrame::startPage(const char* caption) {
    device_.newPage();
    drawPageHeader();
    // The caption uses whatever font and pen the painter has at that moment.
    if (caption) p_.drawText(20, 60, QString::fromUtf8(caption));
}

void ReportPageFrame::drawPageHeader() {
    drawPicture(QRect(20, 10, 92, 14), "companylogo.png");
    setFontSize(9);
    p_.drawText(120, 25, maker_.companyName);
    drawRule(30);
}

void ReportPageFrame::drawPageFooter() {
    drawRule(1070);
    setFontSize(8);
    p_.drawText(20, 1090, app::kReportVersionLabel);
    p_.drawText(180, 1090, manufacturerLine(maker_));
    // The number drawn is the counter before it is advanced; it starts at 1, so after five footers
    // it is 6 and painted() gives 5 pages. Only footers are counted, not added pages.
    p_.drawText(710, 1090, QString::number(pageCounter_));
    ++pageCounter_;
}

void ReportPageFrame::drawTitleBlock(const QString& title, const QDateTime& time,
                                     const QString& testType) {
    const ReportSubject& s = subject_;
    setFontSize(13);
    p_.drawText(280, 60, title);
    drawPicture(QRect(20, 68, 15, 15), "human.png");
    p_.setPen(Qt::black);
    setFontSize(10);
    p_.drawText(45, 80, QString("%1%2").arg("受试者唯一码: ", s.uniqueCode));

    p_.save();
    p_.setPen(kSubjectColour);
    setFontSize(9);
    // The values are references to the subject's strings; all six fields share the baseline at y =
    // 105 at fixed x positions.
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
    // Restores the 10-point font and black pen set before save, which the time and test-type lines
    // below use.
    p_.restore();

    drawPicture(QRect(20, 118, 15, 15), "datetime.png");
    p_.drawText(45, 130, "报告时间: ");
    p_.drawText(105, 130, reportTimeText(time));
    drawPicture(QRect(20, 145, 15, 15), "testType.png");
    p_.drawText(45, 160, "测试类型: ");
    p_.drawText(105, 160, testType);
    drawRule(175);
}

ComposedReport writeReportPdf(
    const QString& pdfPath, const QString& title,
    const std::function<PaintedPages(QPainter&, QPagedPaintDevice&)>& paintPages) {
    ComposedReport result;
    const QFileInfo target(pdfPath);
    // Fails before anything is painted, with written left false.
    if (!createPrivateFolder(target.absolutePath())) {
        result.problem = "cannot create the folder " + target.absolutePath();
        return result;
    }
    // Painted into memory first, then saved in one step.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(kReportResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Margins are 10 points on each side.
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    writer.setCreator(app::kProductName);
    writer.setTitle(title);
    QPainter painter;
    if (!painter.begin(&writer)) {
        result.problem = "cannot paint the report";
        return result;
    }
    const PaintedPages painted = paintPages(painter, writer);
    // Ending the painter completes the PDF in the buffer; pdf.data() is read only after this.
    painter.end();
    // The missing pictures are passed on even when the save below fails.
    result.missingPictures = painted.missingPictures;

    const QString problem = writeFileAtomically(pdfPath, pdf.data());
    if (!problem.isEmpty()) {
        result.problem = problem;
        return result;
    }
    // The page count is set only when the file was saved.
    result.written = true;
    result.pages = painted.pages;
    return result;
}
