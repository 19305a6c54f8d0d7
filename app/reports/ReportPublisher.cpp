/*
 * Publishes reports for the main window: it gathers the results from the two analysis views and
 * the analysed recording, composes a data or comparison report, and ends in announce, which emits
 * published with the path or, on failure, logs the problem, shows a warning box and returns an
 * empty path. Each publishing reads the time once and uses it for both the file name and the time
 * printed in the report.
 */
#include "ReportPublisher.h"

#include <QDateTime>
#include <QMessageBox>
#include <cstdio>

#include "AnalysedRecording.h"
#include "AppConstants.h"
#include "ComparisonReport.h"
#include "ReportComposer.h"
#include "ReportInfo.h"
#include "dataAnalysis.h"
#include "forcePlateStaticDataAnalysis.h"

namespace {

QString newReportPath(const QDateTime& time, const QString& suffix = QString()) {
    // The free name is chosen by looking for existing files in the same report directory the path
    // is built from.
    return app::reportDirectory() + uniqueReportStamp(time, app::reportDirectory(), suffix) +
           app::kReportExtension;
}

}  // namespace

ReportPublisher::ReportPublisher(const forcePlateStaticDataAnalysis& staticView,
                                 const dataAnalysis& balanceView, AnalysedRecording& analysed,
                                 QWidget* window)
    : QObject(window),
      staticView_(staticView),
      balanceView_(balanceView),
      analysed_(analysed),
      window_(window) {}

QString ReportPublisher::publish(const QString& comment) {
    const QDateTime now = QDateTime::currentDateTime();
    // The same moment names the file and is printed in the report, so the two agree.
    const QString pdfPath = newReportPath(now);
    ReportResults results;
    results.staticAnalysis = staticView_.analysis();
    results.analysisImage = staticView_.analysisImage();
    results.colours = staticView_.colours();
    results.units = staticView_.unitFigures();
    results.sensorHealth = staticView_.sensorHealth();
    results.scale = staticView_.scale();
    results.balance = balanceView_.balanceAnalysis();
    // May hold no results, in which case the posturography page is left out.
    results.posturography = balanceView_.posturography().results;
    results.romberg = analysed_.romberg();
    // The results are moved into the content, as publish needs them no further.
    const ComposedReport report = composeReportPdf(
        pdfPath,
        reportContent(std::move(results), reportSubjectOf(analysed_.subject()), comment, now));
    return announce(pdfPath, report);
}

QString ReportPublisher::publishComparison(const ComparisonReportData& data) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString pdfPath = newReportPath(now, "_对比");
    const ComposedReport report =
        composeComparisonPdf(pdfPath, data, readReportMaker(reportMakerIniPath()),
                             app::resourceRoot() + app::kImageFolder, now);
    return announce(pdfPath, report);
}

QString ReportPublisher::announce(const QString& pdfPath, const ComposedReport& report) {
    // On failure no signal is emitted, so nothing tries to show the report.
    if (!report.written) {
        std::fprintf(stderr, "report: %s\n", qPrintable(report.problem));
        QMessageBox::warning(window_, "提示",
                             QString("报告无法保存：%1\n%2").arg(pdfPath, report.problem));
        return QString();
    }
    emit published(pdfPath);
    return pdfPath;
}
