// Publishing reports in the program: the data report of the results the analysis views hold,
// under the analysed recording's own subject with the comment, and the comparison report of a
// subject's measurements, each composed into a new PDF in the reports folder at once (no tab is
// switched, nothing is grabbed from the screen). The main window creates one publisher and
// shows what it publishes.
#pragma once

#include <QObject>
#include <QString>

class AnalysedRecording;
class QWidget;
class dataAnalysis;
class forcePlateStaticDataAnalysis;
struct ComparisonReportData;
struct ComposedReport;

class ReportPublisher : public QObject {
    Q_OBJECT
public:
    // Reads the results from staticView and balanceView and the subject and Romberg day from
    // analysed, which must outlive the publisher; problems are told in message boxes over
    // window.
    ReportPublisher(const forcePlateStaticDataAnalysis& staticView, const dataAnalysis& balanceView,
                    AnalysedRecording& analysed, QWidget* window);

    // Writes the report of the analysed recording with comment for the recording's subject
    // ("未关联" when it belongs to nobody) to app::reportDirectory() + "yyyyMMdd_hhmmss.pdf"
    // ("_2", "_3", ... for another report in the same second) and announces it (published).
    // Returns its path, or an empty string when it could not be written (the user has been
    // told why and an earlier report is untouched).
    QString publish(const QString& comment);
    // The same for a comparison report, named "yyyyMMdd_hhmmss_对比.pdf".
    QString publishComparison(const ComparisonReportData& data);

signals:
    void published(const QString& pdfPath);

private:
    // Announces a written report, or tells why it was not written; its path or an empty one.
    QString announce(const QString& pdfPath, const ComposedReport& report);

    const forcePlateStaticDataAnalysis& staticView_;
    const dataAnalysis& balanceView_;
    AnalysedRecording& analysed_;
    QWidget* window_;
};
