/*
 * Implements the recordings browser widget. buildList loads the catalog from the program's
 * measurement store, fills the tree and applies the subject and search filter. The slots then act
 * on the current row through its absolute path or its catalog entry. Opening a file loads the
 * recording, creates its private cache folder and hands the recording to the static and balance
 * views. Renaming and deleting keep the cache folder and measurement row in step with the file and
 * then emit measurementsChanged. catalog_ is replaced on every refresh, so pointers from
 * currentCatalogEntry must not be kept across onRefreshList.
 */
#include "forcePlateDataFilesRecord.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "AnimationRename.h"
#include "AppConstants.h"
#include "CalibrationFile.h"
#include "CsvExport.h"
#include "FileListTree.h"
#include "PrivateFiles.h"
#include "RecordingCache.h"
#include "RecordingCalibration.h"
#include "RecordingForAnalysis.h"
#include "RecordingLoader.h"
#include "RecordingReader.h"
#include "RecordingRegistration.h"
#include "RecordingRows.h"
#include "SubjectDatabase.h"
#include "ViewHelpers.h"
#include "dataAnalysis.h"
#include "fileManager.h"
#include "forcePlateStaticDataAnalysis.h"
#include "ui_forcePlateDataFilesRecord.h"

namespace {

// The header's tag of the recording at path; empty when it cannot be read.
QString recordingTagOf(const QString& path) {
    RecordingFile file;
    // The header is read only after open reports success; any failure yields an empty tag.
    return file.open(path).ok() ? file.header().tag : QString();
}

}  // namespace

forcePlateDataFilesRecord::forcePlateDataFilesRecord(forcePlateStaticDataAnalysis* staticView,
                                                     dataAnalysis* balanceView, QWidget* parent)
    : QWidget(parent),
      staticView_(staticView),
      balanceView_(balanceView),
      ui_(new Ui::forcePlateDataFilesRecord),
      playIcon_(openRowIcon()),
      idleIcon_(idleRowIcon()) {
    ui_->setupUi(this);
    setupFileBrowser(this, ui_->treeWidget);
    // The delegate is parented to the tree, which deletes it. Uniform row heights let the view
    // reuse one row's size hint for every row.
    ui_->treeWidget->setItemDelegateForColumn(2, new RecordingRowDelegate(ui_->treeWidget));
    ui_->treeWidget->setUniformRowHeights(true);
    connect(ui_->actionAssignSubject, &QAction::triggered, this,
            &forcePlateDataFilesRecord::onAssignSubject);
    // The filter is rerun on every checkbox toggle and on every keystroke in the search box.
    connect(ui_->checkBoxCurrentSubject, &QCheckBox::toggled, this,
            &forcePlateDataFilesRecord::applyFilter);
    connect(ui_->lineEditSearch, &QLineEdit::textChanged, this,
            &forcePlateDataFilesRecord::applyFilter);
    // Runs last, after the UI exists, so the first list is already filtered.
    buildList();
}

forcePlateDataFilesRecord::~forcePlateDataFilesRecord() { delete ui_; }

void forcePlateDataFilesRecord::buildList() {
    // catalog_ is replaced before the tree is filled, so the indexes stored in the rows point into
    // this vector.
    catalog_ = recordingCatalog(programMeasurementStore());
    // The catalogue upside down: other workstations' rows on top, then this folder's recordings
    // newest (last in name order) first.
    fillRecordingRows(ui_->treeWidget, catalog_, idleIcon_);
    // Freshly filled rows are all visible and unnumbered; the filter hides rows and writes the
    // numbers.
    applyFilter();
}

QStringList forcePlateDataFilesRecord::listedPaths() const {
    QStringList paths;
    // Follows catalog_ order, which is the reverse of the tree's top-down order.
    for (const CatalogEntry& entry : catalog_) paths << entry.file.absolutePath;
    return paths;
}

void forcePlateDataFilesRecord::applyFilter() {
    CatalogFilter filter;
    // subjectCode is set only while the checkbox is ticked; otherwise the filter keeps its default
    // value.
    if (ui_->checkBoxCurrentSubject->isChecked()) filter.subjectCode = currentSubjectCode_;
    filter.search = ui_->lineEditSearch->text();
    filterRecordingRows(ui_->treeWidget, catalog_, filter);
}

void forcePlateDataFilesRecord::setCurrentSubjectCode(const QString& code) {
    currentSubjectCode_ = code;
    applyFilter();
}

void forcePlateDataFilesRecord::onRefreshList() { buildList(); }

QString forcePlateDataFilesRecord::currentPath() const {
    return currentFileListPath(ui_->treeWidget);
}

void forcePlateDataFilesRecord::onConnectionListMenu(QPoint pos) {
    QList<QAction*> actions{ui_->openAction, ui_->deleteAction, ui_->actionRename,
                            ui_->actionFolder, ui_->action_ExportToCSV};
    // Only a recording without a row is assigned: a recorded subject is never changed here.
    const QTreeWidgetItem* item = ui_->treeWidget->itemAt(pos);
    // Column 2 is where fillRecordingRows stored the unassigned flag.
    if (item && item->data(2, kUnassignedRole).toBool()) actions << ui_->actionAssignSubject;
    showFileListMenu(ui_->treeWidget, pos, actions);
}

void forcePlateDataFilesRecord::onAssignSubject() {
    const CatalogEntry* entry = currentCatalogEntry(ui_->treeWidget, catalog_);
    // Does nothing without a current row, or when the entry already has a measurement row.
    if (!entry || entry->measurement) return;
    const QString path = entry->file.absolutePath;
    QStringList choices, codes;
    {
        // The braces end the database object before any dialog opens. Subjects are listed only
        // when openReadOnly returns an empty string; any other result leaves codes empty, and the
        // user gets the no-subjects message.
        SubjectDatabase database("browser-subjects", activeDatabase());
        if (database.openReadOnly().isEmpty())
            for (const StoredSubject& subject : database.listAll()) {
                codes << subject.uniqueCode;
                choices << subject.uniqueCode + "  " + subject.name;
            }
    }
    if (codes.isEmpty()) {
        QMessageBox::information(this, "提示", "还没有用户，请先添加用户。");
        return;
    }
    // The subject the file's tag names, else the current one.
    int preselected = codes.indexOf(recordingTagOf(path));
    // Falls back to the current subject, then to the first entry. For example, a tag that is not
    // found (−1) and a current code that is not found (−1) give std::max(0, −1) = 0.
    if (preselected < 0) preselected = std::max(0, int(codes.indexOf(currentSubjectCode_)));
    bool chosen = false;
    const QString choice =
        QInputDialog::getItem(this, "关联用户", QString("“%1”属于哪位用户？").arg(entry->file.name),
                              choices, preselected, false, &chosen);
    if (!chosen) return;
    const QString problem =
        assignRecording(path, codes.value(choices.indexOf(choice)), programMeasurementStore());
    warnRowProblem(problem);
    // The list is rebuilt so the row shows its new record; the signal then tells other views that
    // the rows changed.
    onRefreshList();
    emit measurementsChanged();
}

void forcePlateDataFilesRecord::warnRowProblem(const QString& problem) {
    // An empty problem means the row was written.
    if (problem.isEmpty()) return;
    QMessageBox::warning(this, "提示", QString("测量记录未能更新：\n%1").arg(problem));
}

void forcePlateDataFilesRecord::onItemDoubleClicked(QTreeWidgetItem* item, int column) {
    Q_UNUSED(item);
    Q_UNUSED(column);
    onOpenAnimation();
}

void forcePlateDataFilesRecord::onOpenAnimation() {
    QTreeWidgetItem* item = ui_->treeWidget->currentItem();
    // The current row, not the clicked item, is opened, and reachability is checked against that
    // row's catalog entry.
    if (!item || refusedAsUnreachable()) return;
    highlightFileListRow(ui_->treeWidget, item, playIcon_, idleIcon_);
    // The path comes from the row's hidden path column, not from its displayed text.
    loadDataFile(item->text(kFilePathColumn));
}

void forcePlateDataFilesRecord::loadDataFile(const QString& path) {
    // Emitted before loading, so listeners drop the previous recording even when this load fails.
    emit recordingOpening();
    RecordingLoad load =
        loadRecordingForAnalysis(path, plateCalibrationFolder(), programMeasurementStore());
    // Every failure returns before the cache folder is touched, so cacheFolder_ keeps the previous
    // recording's folder.
    switch (load.status) {
        case RecordingLoad::Status::OpenFailed:
            QMessageBox::critical(this, "提示", QString("%1 %2").arg(path, "打开失败!"));
            return;
        case RecordingLoad::Status::NotARecording:
            QMessageBox::critical(this, "提示", QString("%1 %2").arg(path, "不是有效的数据文件!"));
            return;
        case RecordingLoad::Status::TooLarge:
            QMessageBox::critical(
                this, "提示",
                QString("%1 %2\n%3").arg(path, "文件过大，超出可用内存!", load.detail));
            return;
        case RecordingLoad::Status::Empty:
            QMessageBox::information(this, "提示", QString("%1 %2").arg(path, "文件为空!"));
            return;
        case RecordingLoad::Status::Loaded:
            break;
    }
    // The cache folder is derived from the cache directory and the recording's path, and it is
    // created before the views use it.
    const QString folder = recordingCacheFolder(app::cacheDirectory(), path);
    createPrivateFolder(folder);
    cacheFolder_ = folder.toStdString();
    emit recordingOpened(path, QString::fromStdString(load.recording->name));

    // release() hands ownership of the loaded recording to showRecordingInAnalysisViews.
    showRecordingInAnalysisViews(
        {staticView_, balanceView_, [this](MainTab tab) { emit tabWanted(tab); }}, folder,
        load.recording.release());
}

void showRecordingInAnalysisViews(const AnalysisViews& views, const QString& cacheFolder,
                                  LoadedRecording* record) {
    // Wraps the optional callback, so an empty showTab is skipped.
    const auto showTab = [&](MainTab tab) {
        if (views.showTab) views.showTab(tab);
    };
    // The static analysis runs first, with the same cache folder the balance view gets.
    if (views.staticView) views.staticView->analyzeDataFile(cacheFolder, record);
    showTab(MainTab::StaticAnalysis);
    waitProcessingEvents(50);
    // Either the balance view takes the recording or it is deleted here, so the caller never frees
    // it.
    if (views.balanceView)
        views.balanceView->analyzeRecording(cacheFolder, record);  // takes it over
    else
        delete record;
    showTab(MainTab::Balance);
}

// Another workstation's recording on a folder this one does not reach: listed, but neither
// opened nor renamed nor deleted here (deleting would take that workstation's row).
bool forcePlateDataFilesRecord::refusedAsUnreachable() {
    const CatalogEntry* entry = currentCatalogEntry(ui_->treeWidget, catalog_);
    // Only an entry marked unreachable is refused; with no current entry the action goes on.
    if (!entry || entry->reachable) return false;
    QMessageBox::information(
        this, "提示",
        QString("文件不可达：%1\n该记录由工作站 %2 录制，其文件不在本机可访问的数据文件夹中。")
            .arg(entry->file.absolutePath, entry->measurement->workstation));
    return true;
}

// On the read-only copy a recording's row cannot follow its file: the file stays as it is.
bool forcePlateDataFilesRecord::refusedWhileReadOnly() {
    // The store's read-only flag alone decides; no message is shown while it is false.
    if (!programMeasurementStore().database.readOnly) return false;
    QMessageBox::information(
        this, "提示", "只读：数据库服务器不可达，录制文件的重命名和删除在服务器恢复后再进行。");
    return true;
}

void forcePlateDataFilesRecord::onDeleteAnimat() {
    const QString path = currentPath();
    // Checks run in order, and each runs only if the previous one passed. The delete confirmation
    // comes last, after the refusals.
    if (path.isEmpty() || refusedAsUnreachable() || refusedWhileReadOnly() ||
        !deleteListedFile(this, path))
        return;
    // The cache and the row are removed only if the file is really gone, so a failed deletion
    // keeps its row.
    if (!QFileInfo::exists(path)) {
        removeRecordingCache(app::cacheDirectory(), path);
        warnRowProblem(forgetRecordingRow(path, programMeasurementStore()));
        emit measurementsChanged();
    }
    // The list is refreshed in every case, including when the file is still there.
    onRefreshList();
}

void forcePlateDataFilesRecord::onOpenFileFolder() {
    const QString path = currentPath();
    if (path.isEmpty()) return;
    showFileInFileManager(path);
}

void forcePlateDataFilesRecord::onRenameAnimation() {
    const QString path = currentPath();
    if (path.isEmpty() || refusedAsUnreachable() || refusedWhileReadOnly()) return;
    AnimationRename dialog(this);
    dialog.setFilePath(path);
    dialog.exec();
    // Compares the dialog's final path with the old one; an unchanged path means nothing was
    // renamed and nothing follows.
    if (dialog.currentPath() != path) followRenamedRecording(path, dialog.currentPath());
    onRefreshList();
}

void forcePlateDataFilesRecord::followRenamedRecording(const QString& oldPath,
                                                       const QString& newPath) {
    const QString cacheRoot = app::cacheDirectory();
    // The cache folder moves first, then the measurement row; a row failure is only reported, and
    // the signals are still emitted.
    moveRecordingCache(cacheRoot, oldPath, newPath);
    warnRowProblem(renameRecordingRow(oldPath, newPath, programMeasurementStore()));
    emit recordingRenamed(oldPath, newPath);
    emit measurementsChanged();
    // cacheFolder_ changes only when it belonged to the renamed recording; another open recording
    // keeps its folder.
    if (QString::fromStdString(cacheFolder_) != recordingCacheFolder(cacheRoot, oldPath)) return;
    // The open recording's cache folder is the new one.
    cacheFolder_ = recordingCacheFolder(cacheRoot, newPath).toStdString();
}

void forcePlateDataFilesRecord::onExportDataToCSV() {
    const QString rawPath = currentPath();
    if (rawPath.isEmpty()) return;
    qDebug() << "absPath:" << rawPath;
    // The second choice of file type writes pressures in kPa instead of the raw readings.
    const QString counts = "CSV Files (*.csv)";
    const QString kpa = "CSV 压力 kPa (*.csv)";
    // Preset to the raw-readings filter; getSaveFileName overwrites it with the filter the user
    // picks.
    QString chosen = counts;
    const QString csvPath = QFileDialog::getSaveFileName(
        this, "文件存储至...", defaultCsvPath(rawPath), counts + ";;" + kpa, &chosen);
    if (csvPath.isEmpty()) return;
    // kPa output is chosen only when the second filter was selected.
    exportToCsv(rawPath, csvPath, chosen == kpa);
}

void forcePlateDataFilesRecord::exportToCsv(const QString& rawPath, const QString& csvPath,
                                            bool inKpa) {
    std::optional<PlateCalibration> calibration;
    QString units;
    if (inKpa) {
        // The calibration is looked up only in kPa mode. Otherwise calibration stays empty and
        // units stays blank in the success message.
        const RecordingCalibration used =
            calibrationForRecording(rawPath, plateCalibrationFolder());
        calibration = used.calibration;
        // An uncalibrated plate adds that note to the unit text, and the lookup's message follows
        // on a new line.
        units = used.calibration.calibrated() ? "（kPa）"
                                              : "（kPa，" + units::uncalibratedText() + "）";
        if (!used.message.isEmpty()) units += "\n" + used.message;
    }
    const CsvExportResult result = exportRecordingToCsv(rawPath, csvPath, calibration);
    // completeBaseName drops only the last suffix, so names containing "." stay whole.
    const QString name = QFileInfo(rawPath).completeBaseName();
    // Each status shows one message box and returns.
    switch (result.status) {
        case CsvExportResult::Status::OutputOpenFailed:
            QMessageBox::warning(this, "提示",
                                 "打开文件失败，请检查文件是否被占用，或者重新选择其他路径！");
            return;
        case CsvExportResult::Status::SameFile:
            QMessageBox::warning(this, "提示",
                                 "导出文件不能覆盖数据文件本身，请重新选择其他路径！");
            return;
        case CsvExportResult::Status::InputOpenFailed:
            QMessageBox::critical(this, "提示", QString("%1 %2").arg(name, "打开失败!"));
            return;
        case CsvExportResult::Status::WriteFailed:
            QMessageBox::warning(
                this, "提示",
                QString("%1%2\n%3").arg("导出失败，磁盘已满或无法写入：", csvPath, result.detail));
            return;
        case CsvExportResult::Status::Exported:
            QMessageBox::information(this, "提示",
                                     QString("%1%2%3").arg("导出完成，存储至 ", csvPath, units));
            return;
    }
}
