// Data file browser of the right panel: lists the recordings under app::dataDirectory() with
// their records (subject, condition, start, duration, missed frames; "未关联" for a file
// without a measurement row), filtered to the current subject and by a search text, and
// opens, deletes, shows, renames, exports them and assigns a file without a row to a subject.
// Every action works on the listed file's own absolute path (kept in the hidden column 4), so
// files in subfolders and names with a "." are handled like any other. A recording's cache
// folder, side file and measurement row are renamed and deleted with it. On a shared server
// the other workstations' rows are listed too ("文件不可达" when their file cannot be read
// here); on the read-only copy files are neither renamed nor deleted.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "MainTab.h"
#include "RecordingCatalog.h"

class QTreeWidgetItem;
class dataAnalysis;
class forcePlateStaticDataAnalysis;
struct LoadedRecording;
namespace Ui {
class forcePlateDataFilesRecord;
}

class forcePlateDataFilesRecord : public QWidget {
    Q_OBJECT
public:
    // Opened recordings are analysed in staticView and balanceView (either may be null).
    forcePlateDataFilesRecord(forcePlateStaticDataAnalysis* staticView, dataAnalysis* balanceView,
                              QWidget* parent = nullptr);
    ~forcePlateDataFilesRecord() override;

    // Absolute paths of the listed files, in listing (iteration) order.
    QStringList listedPaths() const;
    // The cache folder of the file opened last.
    const std::string& cacheFolder() const { return cacheFolder_; }

    // The current subject, whose recordings "仅当前用户" keeps; also offered first when a
    // recording is assigned.
    void setCurrentSubjectCode(const QString& code);

    // Reads, cleans and opens a recording with its sensor health, calibration and subject's
    // weight: its cache folder, then the static and the balance analysis, switching to their
    // tabs. Failures are shown in message boxes.
    void loadDataFile(const QString& path);

signals:
    // A recording is about to be opened: the timeline forgets the previous one.
    void recordingOpening();
    // Opening a recording shows the analyses' tabs one after the other.
    void tabWanted(MainTab tab);
    // The recording at path, whose header carries headerTag, was read and goes to the views.
    void recordingOpened(const QString& path, const QString& headerTag);
    // A recording was renamed from oldPath to newPath (with its row).
    void recordingRenamed(const QString& oldPath, const QString& newPath);
    // Measurement rows changed here: a recording was assigned, renamed or deleted.
    void measurementsChanged();

public slots:
    void onRefreshList();
    void onConnectionListMenu(QPoint pos);
    void onItemDoubleClicked(QTreeWidgetItem* item, int column);
    void onOpenAnimation();
    void onOpenFileFolder();
    void onDeleteAnimat();
    void onRenameAnimation();
    void onExportDataToCSV();
    // Asks which subject a recording without a row belongs to and writes its row.
    void onAssignSubject();

private:
    void buildList();
    void applyFilter();
    // Tells the user that a measurement row could not be changed, when problem says so.
    void warnRowProblem(const QString& problem);
    // True, after telling the user, while the database is the read-only copy.
    bool refusedAsUnreachable();
    bool refusedWhileReadOnly();
    // Writes the CSV of rawPath to csvPath (pressures in kPa through the recording's
    // calibration with inKpa) and tells the user how it went.
    void exportToCsv(const QString& rawPath, const QString& csvPath, bool inKpa);
    // The absolute path of the current item, empty when there is none.
    QString currentPath() const;
    // Moves the cache folder of a renamed recording with it (and tells the views when it is
    // the open one).
    void followRenamedRecording(const QString& oldPath, const QString& newPath);

    forcePlateStaticDataAnalysis* staticView_;
    dataAnalysis* balanceView_;
    Ui::forcePlateDataFilesRecord* ui_;
    QIcon playIcon_;
    QIcon idleIcon_;
    std::vector<CatalogEntry> catalog_;
    QString currentSubjectCode_;
    std::string cacheFolder_;
};

// The views a recording is analysed in; showTab (if set) brings a main tab to the front.
struct AnalysisViews {
    forcePlateStaticDataAnalysis* staticView = nullptr;
    dataAnalysis* balanceView = nullptr;
    std::function<void(MainTab)> showTab;
};

// Analyses record in views, as opening a recording does: the static analysis on its tab, a
// 50 ms pause, then the balance analysis (which takes record over) on its tab. Without a
// balance view, record is deleted.
void showRecordingInAnalysisViews(const AnalysisViews& views, const QString& cacheFolder,
                                  LoadedRecording* record);
