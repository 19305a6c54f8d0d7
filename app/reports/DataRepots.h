// Report viewer page of the fourth central tab: shows a report's pages with their count and a
// zoom choice. The main window brings the tab forward when a report is shown.
#pragma once

#include <QString>
#include <QWidget>

class QPdfDocument;
namespace Ui {
class DataRepots;
}

class DataRepots : public QWidget {
    Q_OBJECT
public:
    explicit DataRepots(QWidget* parent = nullptr);
    ~DataRepots() override;

    // The page count of the shown report (0 for none or an unreadable file).
    int shownPageCount() const;
    double zoomFactor() const;

signals:
    // The report at filePath is now shown (also one that could not be read: 0 pages).
    void reportDisplayed(const QString& filePath);

public slots:
    void displayReports(QString filePath);
    void sltComboBoxDeviceCurrentTextChanged(int);

private:
    double chosenZoom() const;

    Ui::DataRepots* ui_;
    QPdfDocument* document_ = nullptr;
};
