// What every page of the program's reports shares, and the PDF they are painted into: the
// maker's logo and name over a rule at the top, the report version, the maker's line and the
// page number under a rule at the bottom, and on a first page the title block with the subject,
// the time and the kind of test. Pages are laid out in pixels of a 96 dpi A4 page.
#pragma once

#include <QDateTime>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

#include "ReportContent.h"

// The reports' font family (WenQuanYi Micro Hei stands in for it) and the colour of their rules
// and headings.
constexpr const char* kReportFontFamily = "Microsoft Yahei UI";
inline QColor reportRuleColour() { return QColor(38, 41, 74); }

struct ComposedReport {
    bool written = false;
    int pages = 0;
    QString problem;              // why nothing was written
    QStringList missingPictures;  // the logo or title block icons that could not be read
};

// What painting a report's pages gave: the page count and the pictures that were missing.
struct PaintedPages {
    int pages = 0;
    QStringList missingPictures;
};

class ReportPageFrame {
public:
    ReportPageFrame(QPainter& painter, QPagedPaintDevice& device, const ReportMaker& maker,
                    const QString& imageFolder, const ReportSubject& subject);

    void drawPageHeader();
    // The footer with this page's number; the next page gets the next number.
    void drawPageFooter();
    // A new page with its header and caption at the top.
    void startPage(const char* caption);
    void drawTitleBlock(const QString& title, const QDateTime& time, const QString& testType);

    PaintedPages painted() const { return {pageCounter_ - 1, missing_}; }

protected:
    void setFontSize(int points);
    void setFontPixels(int pixels);
    void drawRule(int y);
    // A picture of the image folder; one that cannot be read leaves its place blank and is
    // named on stderr.
    void drawPicture(const QRect& target, const QString& name);

    QPainter& p_;
    QPagedPaintDevice& device_;
    const int width_;
    const int height_;

private:
    const ReportMaker maker_;
    const QString imageFolder_;
    const ReportSubject subject_;
    int pageCounter_ = 1;
    QStringList missing_;
};

// Paints the pages of a report (paintPages, starting on its first page) into an A4 PDF titled
// title and writes it to pdfPath, creating its folder when missing: whole or not at all, so a
// full disk or a read-only folder is reported and never leaves a half-written report in place
// of an earlier one.
ComposedReport writeReportPdf(
    const QString& pdfPath, const QString& title,
    const std::function<PaintedPages(QPainter&, QPagedPaintDevice&)>& paintPages);
