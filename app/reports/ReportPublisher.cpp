#include "ReportPublisher.h"

#include <QDateTime>
#include <QMessageBox>
#include <cstdio>

#include "AppConstants.h"
#include "CurrentSubjectFile.h"
#include "ReportComposer.h"
#include "ReportInfo.h"
#include "dataAnalysis.h"
#include "forcePlateStaticDataAnalysis.h"

ReportPublisher::ReportPublisher(const forcePlateStaticDataAnalysis& staticView,
                                 const dataAnalysis& balanceView, QWidget* window)
    : QObject(window), staticView_(staticView), balanceView_(balanceView), window_(window) {}

QString ReportPublisher::publish(const QString& comment) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString pdfPath = app::reportDirectory() +
                            uniqueReportStamp(now, app::reportDirectory()) + app::kReportExtension;
    ReportResults results;
    results.staticAnalysis = staticView_.analysis();
    results.analysisImage = staticView_.analysisImage();
    results.colours = staticView_.colours();
    results.units = staticView_.unitFigures();
    results.sensorHealth = staticView_.sensorHealth();
    results.scale = staticView_.scale();
    results.balance = balanceView_.balanceAnalysis();
    results.posturography = balanceView_.posturography().results;
    const ComposedReport report = composeReportPdf(
        pdfPath, reportContent(results, readCurrentSubject(currentSubjectIniPath()), comment, now));
    if (!report.written) {
        std::fprintf(stderr, "report: %s\n", qPrintable(report.problem));
        QMessageBox::warning(window_, "提示",
                             QString("数据报告无法保存：%1\n%2").arg(pdfPath, report.problem));
        return QString();
    }
    emit published(pdfPath);
    return pdfPath;
}
