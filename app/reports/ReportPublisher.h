// Publishing a data report in the program: the results the analysis views hold, the current
// subject and the comment are composed into a new PDF in the reports folder at once (no tab is
// switched, nothing is grabbed from the screen). The main window creates one publisher and
// shows what it publishes.
#pragma once

#include <QObject>
#include <QString>

class QWidget;
class dataAnalysis;
class forcePlateStaticDataAnalysis;

class ReportPublisher : public QObject {
    Q_OBJECT
public:
    // Reads the results from staticView and balanceView, which must outlive the publisher;
    // problems are told in message boxes over window.
    ReportPublisher(const forcePlateStaticDataAnalysis& staticView, const dataAnalysis& balanceView,
                    QWidget* window);

    // Writes the report of the analysed recording with comment for the current subject to
    // app::reportDirectory() + "yyyyMMdd_hhmmss.pdf" ("_2", "_3", ... for another report in
    // the same second) and announces it (published). Returns its path, or an empty string when
    // it could not be written (the user has been told why and an earlier report is untouched).
    QString publish(const QString& comment);

signals:
    void published(const QString& pdfPath);

private:
    const forcePlateStaticDataAnalysis& staticView_;
    const dataAnalysis& balanceView_;
    QWidget* window_;
};
