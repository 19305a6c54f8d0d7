// The program's only top-level window: menus, the left panel with the subject, whose recording
// is analysed and the device panel, the central tabs above the recording bar, the right panel
// with files and reports.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "ActiveDatabase.h"
#include "ColorScale.h"
#include "MainTab.h"

class AnalysedRecording;
class DataReportsFiles;
class DataRepots;
class DatabaseWatcher;
class DeviceManagement;
class ForcePlateStaticTest;
class LivePlateChecks;
class QTabWidget;
class ReportPublisher;
class SubjectRecordView;
class dataAnalysis;
class forcePlateDataFilesRecord;
class forcePlateStaticDataAnalysis;
class timeLine;
struct FinishedRecording;
struct RecordingSubject;
struct SubjectRecord;
namespace Ui {
class forcePlateUILibClass;
}

// The views the window creates, owned by its widget tree; all null until they exist.
struct MainViews {
    DataRepots* reportViewer = nullptr;
    ForcePlateStaticTest* realTime = nullptr;
    forcePlateStaticDataAnalysis* staticAnalysis = nullptr;
    DeviceManagement* deviceManagement = nullptr;
    dataAnalysis* balance = nullptr;
    timeLine* timeline = nullptr;
    forcePlateDataFilesRecord* dataFiles = nullptr;
    DataReportsFiles* reportFiles = nullptr;
    LivePlateChecks* livePlateChecks = nullptr;  // the live view's tare and sensor check
    SubjectRecordView* subjectRecord = nullptr;  // the current subject's history and comparison
};

class forcePlateUILib : public QMainWindow {
    Q_OBJECT
public:
    // The views draw pressure through scale, which must outlive the window. recordingsToOpen
    // are opened one after the other once the views exist, as the data file browser opens
    // them (a missing or foreign file is told and skipped). On a server database the subject
    // chooser and the file list follow other workstations' changes, and the status bar tells
    // a lost connection; on the read-only copy the title says "只读".
    explicit forcePlateUILib(const ColorOfPressMap& scale, const QStringList& recordingsToOpen = {},
                             const DatabaseLocation& database = activeDatabase(),
                             QWidget* parent = nullptr);
    ~forcePlateUILib() override;

    QString currentSubjectName() const { return currentSubjectName_; }
    // The views, built shortly after the window is shown.
    const MainViews& views() const { return views_; }
    QTabWidget* mainTabs() const;
    void showTab(MainTab tab);

signals:
    void resizeForSquarePainter(int width, int height);

public slots:
    void slotActionChoseUser();
    void slotActionAddUser();
    void slotActionOnColorSettings();
    void slotActionOnCollectFrequency();
    void slotActionSensorCheck();
    void slotActionAboutSoftware();
    void slotActionExit();
    void slotActionOpenDataFileDir();
    void slotActionOpenReportFileDir();
    void slotActionSwitchToView();
    void slotActionOnTimerSingleShot();
    void slotActionOnTabChangeTo(int newTabIdx);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createViews();
    void connectViews();
    void connectSubjectRecord();
    void showCurrentSubjectFromFile();
    void showSubjectInPanel(const SubjectRecord& subject);
    // Names in the left panel whose recording the analysis views show.
    void showAnalysedSubject(const RecordingSubject& subject);
    // Writes the measurement rows of a recording that stopped and lists it.
    void registerRecording(const FinishedRecording& finished);
    void showDatabaseConnection(bool connected, const QString& problem);
    void reloadAfterDatabaseChange();

    Ui::forcePlateUILibClass* ui_;
    const ColorOfPressMap& scale_;
    MainViews views_;
    ReportPublisher* publisher_ = nullptr;   // publishes what the analysis views show
    AnalysedRecording* analysed_ = nullptr;  // the opened recording's subject and Romberg day
    QString currentSubjectName_;
    QString currentSubjectCode_;
    QStringList recordingsToOpen_;
    DatabaseWatcher* databaseWatcher_;  // idle on a local file
    bool databaseReloadPending_ = false;
};
