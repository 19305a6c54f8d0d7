/*
 * The main window, which owns the program's views and wires them together. The constructor sets
 * the title, watches the database and schedules slotActionOnTimerSingleShot. That slot connects
 * the menu actions, creates and connects the views, shows the current subject stored in its ini
 * file and opens the recordings passed in. From then on the views, the analysed recording and the
 * report publisher talk through signals. The window keeps the current subject's name and code, so
 * the notice about the analysed recording can be compared with them. Closing stops a running
 * recording while its views still exist.
 */
#include "forcePlateUILib.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "AboutTessaly.h"
#include "AnalysedRecording.h"
#include "AppConstants.h"
#include "CalibrationFile.h"
#include "CollectFrequencySetting.h"
#include "CurrentSubjectFile.h"
#include "DataReportsFiles.h"
#include "DataRepots.h"
#include "DatabaseWatcher.h"
#include "DeviceManagement.h"
#include "ForcePlateStaticTest.h"
#include "GaitAddUser.h"
#include "GaitChoseUser.h"
#include "HistoryLoader.h"
#include "LivePlateChecks.h"
#include "LowpassSetting.h"
#include "RecordingRegistration.h"
#include "RecordingSensorCheck.h"
#include "ReportPublisher.h"
#include "SubjectPanel.h"
#include "SubjectRecord.h"
#include "SubjectRecordView.h"
#include "ViewWiring.h"
#include "configDialog.h"
#include "dataAnalysis.h"
#include "fileManager.h"
#include "forcePlateDataFilesRecord.h"
#include "forcePlateStaticDataAnalysis.h"
#include "timeLine.h"
#include "ui_forcePlateUILib.h"

namespace {
// This dynamic property is set on each view action and on each settings action: for views it holds
// the main tab's index, for settings the configDialog page.
const char* const kTabIndexProperty = "TAB_INDEX";
}

forcePlateUILib::forcePlateUILib(const ColorOfPressMap& scale, const QStringList& recordingsToOpen,
                                 const DatabaseLocation& database, QWidget* parent)
    : QMainWindow(parent),
      ui_(new Ui::forcePlateUILibClass),
      scale_(scale),
      recordingsToOpen_(recordingsToOpen),
      databaseWatcher_(new DatabaseWatcher(database, serverCopyPath(), this)) {
    ui_->setupUi(this);
    setWindowTitle(QString("%1 %2%3").arg(app::kProductName, app::productVersion(),
                                          database.readOnly ? " — 只读（本地副本）" : ""));
    // Connection changes only reach the status bar; no view is disabled here.
    connect(databaseWatcher_, &DatabaseWatcher::connectionChanged, this,
            &forcePlateUILib::showDatabaseConnection);
    ui_->mainToolBar->hide();
    // Both tab widgets are set before any view exists; showTab only changes an index.
    showTab(MainTab::RealTime);
    ui_->tabWidget->setCurrentIndex(0);
    connect(ui_->tabWidget_2, &QTabWidget::currentChanged, this,
            &forcePlateUILib::slotActionOnTabChangeTo);
    // The views are heavy: build them once the window is on screen.
    QTimer::singleShot(20, this, &forcePlateUILib::slotActionOnTimerSingleShot);
    // Without a window manager a maximise request is not carried out: take the screen's
    // free area ourselves, so the window never starts larger than the screen.
    if (const QScreen* display = screen()) setGeometry(display->availableGeometry());
    // Maximising comes after the geometry is set, so without a window manager the window keeps the
    // screen's available area.
    showMaximized();
}

// Only ui_ is deleted by hand; the views sit in the window's layouts and the other helpers have
// the window as their parent.
forcePlateUILib::~forcePlateUILib() { delete ui_; }

QTabWidget* forcePlateUILib::mainTabs() const { return ui_->tabWidget_2; }

void forcePlateUILib::showTab(MainTab tab) { ui_->tabWidget_2->setCurrentIndex(tabIndex(tab)); }

// This runs once, shortly after construction. The slots below check the view pointers and
// analysed_ because they may run before this has.
void forcePlateUILib::slotActionOnTimerSingleShot() {
    const std::pair<QAction*, MainTab> viewActions[] = {
        {ui_->action_RealTimeModelView, MainTab::RealTime},
        {ui_->action_SinglePlateStaticView, MainTab::StaticAnalysis},
        {ui_->action_SinglePlateBalanceView, MainTab::Balance},
        {ui_->action_AnalysisReportView, MainTab::Report},
        {ui_->action_HistoryView, MainTab::History}};
    for (const auto& [action, tab] : viewActions) {
        // Each action remembers its tab index, so a single slot serves all five.
        action->setProperty(kTabIndexProperty, tabIndex(tab));
        connect(action, &QAction::triggered, this, &forcePlateUILib::slotActionSwitchToView);
    }
    // The settings dialog's pages: colours, directories.
    ui_->action_ColorSettings->setProperty(kTabIndexProperty, 0);
    ui_->action_DirectorySettings->setProperty(kTabIndexProperty, 1);
    connect(ui_->action_DataFileDir, &QAction::triggered, this,
            &forcePlateUILib::slotActionOpenDataFileDir);
    connect(ui_->action_ReportfileDir, &QAction::triggered, this,
            &forcePlateUILib::slotActionOpenReportFileDir);
    connect(ui_->action_Exit, &QAction::triggered, this, &forcePlateUILib::slotActionExit);
    // Both settings actions open the same dialog; the page comes from their property.
    for (QAction* settings : {ui_->action_ColorSettings, ui_->action_DirectorySettings})
        connect(settings, &QAction::triggered, this, &forcePlateUILib::slotActionOnColorSettings);
    connect(ui_->action_CollectFrequency, &QAction::triggered, this,
            &forcePlateUILib::slotActionOnCollectFrequency);
    connect(ui_->action_SensorCheck, &QAction::triggered, this,
            &forcePlateUILib::slotActionSensorCheck);
    connect(ui_->action_About, &QAction::triggered, this,
            &forcePlateUILib::slotActionAboutSoftware);
    connect(ui_->pushButtonChoseUser, &QPushButton::clicked, this,
            &forcePlateUILib::slotActionChoseUser);
    connect(ui_->GaitPushButtonAddUser, &QPushButton::clicked, this,
            &forcePlateUILib::slotActionAddUser);

    // The views must exist before connectViews. Both must come before showCurrentSubjectFromFile,
    // which hands the subject to the timeline, the file list and the record view.
    createViews();
    connectViews();
    showCurrentSubjectFromFile();
    showTab(MainTab::RealTime);
    // std::exchange empties the list while the loop walks its old contents, so the recordings are
    // opened once; relative paths are resolved against the working directory first.
    for (const QString& path : std::exchange(recordingsToOpen_, {}))
        views_.dataFiles->loadDataFile(QFileInfo(path).absoluteFilePath());
}

// Each view is created without parent; its layout's widget becomes the parent. The device
// panel draws into the real-time view's display widget.
void forcePlateUILib::createViews() {
    MainViews& v = views_;
    v.reportViewer = new DataRepots;
    ui_->verticalLayoutDataReports->addWidget(v.reportViewer);
    v.realTime = new ForcePlateStaticTest(scale_);
    ui_->verticalLayoutSignal->addWidget(v.realTime);
    v.staticAnalysis = new forcePlateStaticDataAnalysis(scale_);
    ui_->verticalLayoutSignalStaticDataAna->addWidget(v.staticAnalysis);
    // The device panel takes the real-time view's plot, value table and table-mode flag, so it has
    // to be built after that view.
    v.deviceManagement = new DeviceManagement(
        {v.realTime->getCamPlot(), v.realTime->valueTable(), v.realTime->isTableMode()}, scale_);
    ui_->verticalLayoutDeveiceManagement->addWidget(v.deviceManagement);
    // The plate checks use the device panel's session, so they come after it.
    v.livePlateChecks =
        new LivePlateChecks(v.deviceManagement->session(), this, plateCalibrationFolder());
    v.balance = new dataAnalysis(scale_);
    ui_->verticalLayoutDataAna->addWidget(v.balance);
    // The timeline needs both the device panel and the real-time view.
    v.timeline = new timeLine(v.deviceManagement, v.realTime);
    v.timeline->setTimelineControlsVisible(false);
    ui_->horizontalLayoutTimeLines->addWidget(v.timeline);
    // The file list feeds the static and balance views it is given.
    v.dataFiles = new forcePlateDataFilesRecord(v.staticAnalysis, v.balance);
    ui_->verticalLayoutDataFile->addWidget(v.dataFiles);
    v.reportFiles = new DataReportsFiles;
    ui_->verticalLayoutDataReportsFile->addWidget(v.reportFiles);
    // The loader and the analysed recording outlive the views: the window deletes its central
    // widget (with every view) before its other children. They share the recordings' figures.
    const auto figures = std::make_shared<RecordingFiguresCache>();
    // The history loader and the analysed recording share one figures cache.
    auto* historyLoader = new HistoryLoader(programMeasurementStore(), figures, this);
    v.subjectRecord = new SubjectRecordView(*historyLoader);
    ui_->verticalLayoutSubjectRecord->addWidget(v.subjectRecord);
    analysed_ = new AnalysedRecording(programMeasurementStore(), figures, this);
    // The publisher draws on the static view, the balance view and the analysed recording, so it
    // is built last.
    publisher_ = new ReportPublisher(*v.staticAnalysis, *v.balance, *analysed_, this);
}

void forcePlateUILib::connectViews() {
    const MainViews& v = views_;
    connect(v.deviceManagement, &DeviceManagement::devicesListed, this,
            [this](const QList<QPair<QString, QString>>& devices) {
                views_.realTime->setDeviceList(devices);
                showTab(MainTab::RealTime);
            });
    connectPlayback(*v.balance, *v.timeline);
    // Tare and sensor-check requests from the real-time view are carried out by the live plate
    // checks, and a saved calibration goes back to that view.
    connect(v.realTime, &ForcePlateStaticTest::tareRequested, v.livePlateChecks,
            &LivePlateChecks::tare);
    connect(v.realTime, &ForcePlateStaticTest::sensorCheckRequested, v.livePlateChecks,
            &LivePlateChecks::checkSensors);
    connect(v.livePlateChecks, &LivePlateChecks::calibrationSaved, v.realTime,
            &ForcePlateStaticTest::refreshCalibration);
    // Both analysis views publish through the same publisher.
    connect(v.staticAnalysis, &forcePlateStaticDataAnalysis::publishRequested, publisher_,
            &ReportPublisher::publish);
    connect(v.balance, &dataAnalysis::publishRequested, publisher_, &ReportPublisher::publish);
    // A new report is shown and listed at once; a shown report brings its tab forward.
    connect(publisher_, &ReportPublisher::published, v.reportViewer, &DataRepots::displayReports);
    connect(publisher_, &ReportPublisher::published, v.reportFiles,
            &DataReportsFiles::onRefreshList);
    connect(v.reportViewer, &DataRepots::reportDisplayed, this,
            [this] { showTab(MainTab::Report); });
    // Each saved recording is registered in the database by the member below.
    connect(v.timeline, &timeLine::recordingSaved, this, &forcePlateUILib::registerRecording);
    // Opening a recording resets the timeline before the recording is analysed.
    connect(v.dataFiles, &forcePlateDataFilesRecord::recordingOpening, v.timeline,
            &timeLine::resetTimeline);
    connect(v.dataFiles, &forcePlateDataFilesRecord::tabWanted, this, &forcePlateUILib::showTab);
    connect(v.reportFiles, &DataReportsFiles::openDataReportsPdf, v.reportViewer,
            &DataRepots::displayReports);
    connectSubjectRecord();
    // Both kinds of database notice go to one slot, which merges them.
    for (auto changed : {&DatabaseWatcher::measurementsChanged, &DatabaseWatcher::subjectsChanged})
        connect(databaseWatcher_, changed, this, &forcePlateUILib::reloadAfterDatabaseChange);
}

// Another workstation's recording, or a subject renamed there, shows here too: in the records
// list, the history and the analysed recording's subject and Romberg day. The notices that
// arrive together (a reconnect announces both kinds) are taken in one reload.
void forcePlateUILib::reloadAfterDatabaseChange() {
    // While a reload is queued, further notices add nothing.
    if (databaseReloadPending_) return;
    databaseReloadPending_ = true;
    // The zero-delay timer runs after the events already pending, so notices in the same pass
    // share one reload. The flag is cleared before reloading, so a notice raised during the reload
    // queues another.
    QTimer::singleShot(0, this, [this] {
        databaseReloadPending_ = false;
        views_.dataFiles->onRefreshList();
        views_.subjectRecord->reload();
        analysed_->refresh();
    });
}

// An opened recording is analysed and reported under its own subject, with the Romberg day of
// that subject; the history and comparison follow the measurement rows and the low-pass setting.
void forcePlateUILib::connectSubjectRecord() {
    const MainViews& v = views_;
    connect(v.dataFiles, &forcePlateDataFilesRecord::recordingOpened, analysed_,
            [this](const QString& path, const QString& tag) {
                // The low-pass frequency is read from the analysis settings file each time a
                // recording opens.
                analysed_->open(path, tag, readLowpassSetting(analysisSettingsIniPath()));
            });
    connect(analysed_, &AnalysedRecording::subjectChanged, this,
            &forcePlateUILib::showAnalysedSubject);
    connect(analysed_, &AnalysedRecording::rombergChanged, v.balance, &dataAnalysis::showRomberg);
    // A low-pass change reaches both the analysed recording and the history view.
    connect(v.balance, &dataAnalysis::lowpassChanged, analysed_, &AnalysedRecording::setLowpass);
    connect(v.balance, &dataAnalysis::lowpassChanged, v.subjectRecord, &SubjectRecordView::reload);
    // A recording renamed in the file list stays the analysed one under its new path.
    connect(v.dataFiles, &forcePlateDataFilesRecord::recordingRenamed, analysed_,
            &AnalysedRecording::followRename);
    connect(v.dataFiles, &forcePlateDataFilesRecord::measurementsChanged, analysed_,
            &AnalysedRecording::refresh);
    connect(v.dataFiles, &forcePlateDataFilesRecord::measurementsChanged, v.subjectRecord,
            &SubjectRecordView::reload);
    connect(v.subjectRecord, &SubjectRecordView::comparisonReportRequested, publisher_,
            &ReportPublisher::publishComparison);
}

void forcePlateUILib::showDatabaseConnection(bool connected, const QString& problem) {
    // The connected message fades after five seconds; the interruption message stays until it is
    // replaced.
    if (connected)
        statusBar()->showMessage("数据库服务器已连接", 5000);
    else
        statusBar()->showMessage("数据库服务器连接中断，修改暂时无法保存（自动重连中）：" +
                                 problem);
}

void forcePlateUILib::registerRecording(const FinishedRecording& finished) {
    // The scope operator calls the free function; without it the name would resolve to this
    // member.
    const QString problem = ::registerRecording(finished, programMeasurementStore());
    // The lists are refreshed whether or not the row was written.
    views_.dataFiles->onRefreshList();
    views_.subjectRecord->reload();
    analysed_->refresh();  // a new measurement may complete the open recording's Romberg day
    // The files are kept whatever happened to their rows; they can be assigned later.
    if (!problem.isEmpty())
        QMessageBox::warning(this, "提示",
                             QString("录制已保存，但测量记录未能写入数据库：\n%1\n该记录显示为"
                                     "“未关联”，可在数据文件列表中右键“关联用户”。")
                                 .arg(problem));
}

void forcePlateUILib::showCurrentSubjectFromFile() {
    // The subject comes from the current-subject ini file, the one that slotActionChoseUser
    // writes.
    showSubjectInPanel(readCurrentSubject(currentSubjectIniPath()));
}

void forcePlateUILib::showSubjectInPanel(const SubjectRecord& subject) {
    SubjectPanelLabels labels{ui_->labelNameLogo,    ui_->labelName,     ui_->labelGenderIcon,
                              ui_->labelSex,         ui_->labelAgeImage, ui_->labelAge,
                              ui_->labelHeightImage, ui_->labelHeight,   ui_->labelWeightImage,
                              ui_->labelWeight};
    showSubject(labels, subjectSummaryOf(subject));
    // The name and code are stored before the notice is shown, because showAnalysedSubject
    // compares with currentSubjectCode_.
    currentSubjectName_ = subject.name;
    currentSubjectCode_ = subject.uniqueCode;
    // The notice is evaluated again against the new current subject; analysed_ is null until the
    // views are built.
    if (analysed_ && analysed_->isOpen()) showAnalysedSubject(analysed_->subject());
    if (views_.subjectRecord) views_.subjectRecord->setSubject(subject);
    // New recordings belong to the current subject; the file list can keep to its own.
    if (views_.timeline) views_.timeline->setRecordingSubject(subject.uniqueCode);
    if (views_.dataFiles) views_.dataFiles->setCurrentSubjectCode(subject.uniqueCode);
}

void forcePlateUILib::showAnalysedSubject(const RecordingSubject& subject) {
    showAnalysedSubjectNotice(ui_->labelAnalysedSubject,
                              analysedSubjectNotice(subject, currentSubjectCode_));
}

void forcePlateUILib::slotActionChoseUser() {
    SubjectRecord chosen;
    GaitChoseUser dialog(&chosen, this);
    // While the chooser is open, it reloads its list when the watcher reports changed subjects.
    connect(databaseWatcher_, &DatabaseWatcher::subjectsChanged, &dialog, &GaitChoseUser::reload);
    // Cancelling leaves the panel and the stored subject unchanged.
    if (dialog.exec() != QDialog::Accepted) return;
    // The panel changes even if saving fails below; the warning then tells that the choice was not
    // stored.
    showSubjectInPanel(chosen);
    if (!writeCurrentSubject(chosen, currentSubjectIniPath()))
        QMessageBox::warning(this, "提示", "当前用户无法保存到 " + currentSubjectIniPath());
}

void forcePlateUILib::slotActionAddUser() {
    GaitAddUser dialog;
    dialog.exec();
}

void forcePlateUILib::slotActionOnColorSettings() {
    const QObject* action = sender();
    // Without a sender, as in a direct call, page 0 opens.
    configDialog dialog(this, action ? action->property(kTabIndexProperty).toInt() : 0,
                        views_.staticAnalysis);
    dialog.exec();
}

void forcePlateUILib::slotActionOnCollectFrequency() {
    const DeviceManagement* panel = views_.deviceManagement;
    if (!panel) return;
    QStringList serials;
    // Only the first element of each known device pair is collected as the serial.
    for (const auto& device : panel->knownDevices()) serials << device.first;
    CollectFrequencySetting dialog(this);
    dialog.fillDevices(serials, panel->deviceInfo());
    dialog.exec();
}

void forcePlateUILib::slotActionSensorCheck() { checkRecordingSensors(this, app::dataDirectory()); }

void forcePlateUILib::slotActionAboutSoftware() {
    AboutTessaly dialog;
    dialog.exec();
}

void forcePlateUILib::slotActionExit() { close(); }

// The program ends when this window closes; a running recording is closed first, while every
// view that shows it still exists. The views go with the window.
void forcePlateUILib::closeEvent(QCloseEvent* event) {
    // The recording is stopped before the close is accepted, while the views showing it still
    // exist.
    if (DeviceManagement* panel = views_.deviceManagement) panel->stopRecording();
    event->accept();
}

void forcePlateUILib::slotActionOpenDataFileDir() {
    openDirectoryInFileManager(app::dataDirectory());
}

void forcePlateUILib::slotActionOpenReportFileDir() {
    openDirectoryInFileManager(app::reportDirectory());
}

void forcePlateUILib::slotActionSwitchToView() {
    const QObject* action = sender();
    if (!action) return;
    // Both tab widgets change: the view's tab in tabWidget_2, and page 1 of tabWidget.
    ui_->tabWidget_2->setCurrentIndex(action->property(kTabIndexProperty).toInt());
    ui_->tabWidget->setCurrentIndex(1);
}

// Live frames are processed and drawn only while the real-time tab is current; playback runs
// only on the balance tab.
void forcePlateUILib::slotActionOnTabChangeTo(int newTabIdx) {
    const MainViews& v = views_;
    // Leaving the balance tab stops playback; switching to it does not start any.
    if (newTabIdx != tabIndex(MainTab::Balance) && v.timeline) v.timeline->stopPlayback();
    const bool realTime = newTabIdx == tabIndex(MainTab::RealTime);
    if (v.realTime) {
        v.realTime->setRealTimeTabActive(realTime);
        // The real-time view gets this call on every tab change, not only when it becomes current.
        v.realTime->slotAction4ResizingWidget(1);
    }
    // The device panel is active only while the real-time tab is current.
    if (v.deviceManagement) v.deviceManagement->setActive(realTime);
}
