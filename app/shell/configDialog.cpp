/*
 * Builds and runs the settings dialog. Colours are read from iniPath_ at construction, and each
 * colour button keeps its settings key and shown colour in dynamic properties. A picked colour is
 * written to the ini at once, and updateColorSettings then makes the dialog and, when given, the
 * static analysis view reread their colours. The folder, port and database fields are only
 * compared with the stored values on confirmation and written together to the program's ini. A
 * typed database URL is parsed first and can be tested before that.
 */
#include "configDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "AcquisitionSession.h"
#include "ActiveDatabase.h"
#include "AnalysisColors.h"
#include "AppConstants.h"
#include "AtomicWrite.h"
#include "ColorText.h"
#include "PrivateFiles.h"
#include "forcePlateStaticDataAnalysis.h"
#include "ui_configDialog.h"

namespace {
// These are the dynamic properties on each colour button: the ini key it writes, and the colour it
// shows, which is read back as the colour dialog's starting colour.
const char* const kKeyProperty = "CONFIG_PATH";
const char* const kColorProperty = "LASTEST_COLOR";
}  // namespace

configDialog::configDialog(QWidget* parent, int pageIndex, forcePlateStaticDataAnalysis* staticView)
    : configDialog(parent, pageIndex, analysisColorsIniPath(), staticView) {}

configDialog::configDialog(QWidget* parent, int pageIndex, const QString& iniPath,
                           forcePlateStaticDataAnalysis* staticView)
    : QDialog(parent),
      ui_(new Ui::configDialog),
      iniPath_(iniPath),
      eightAreaLine_(kEightAreaLineColor.defaultColor),
      leftFootPercent_(kLeftFootPercentColor.defaultColor),
      rightFootPercent_(kRightFootPercentColor.defaultColor) {
    ui_->setupUi(this);
    ui_->lineEdit_StorePath->setText(appFolders().data);
    ui_->lineEdit_ReportPath->setText(QDir(app::reportDirectory()).absolutePath());
    ui_->lineEdit_ConfigPath->setText(appFolders().config);
    // A portable installation keeps its data beside the program.
    ui_->pushButton_SelectStorePath->setEnabled(!appFolders().portable);
    ui_->spinBox_Port->setValue(listenSettingsFromIni().port);
    ui_->lineEdit_DatabaseUrl->setText(storedDatabaseUrl(app::applicationIniPath(kProgramIni)));
    // The stored colours are read here, before the buttons below copy their starting colours from
    // the members.
    slotOnRefreshColorSettings();
    ui_->tabWidget->setCurrentIndex(pageIndex);

    // The pairs hold copies of the colours as they are at this point.
    const std::pair<QPushButton*, std::pair<const char*, QColor>> buttons[] = {
        {ui_->tabA_btn_8AreaLine, {kEightAreaLineColor.key, eightAreaLine_}},
        {ui_->tabA_btn_LeftFoot, {kLeftFootPercentColor.key, leftFootPercent_}},
        {ui_->tabA_btn_RightFoot, {kRightFootPercentColor.key, rightFootPercent_}}};
    for (const auto& [button, setting] : buttons) {
        button->setProperty(kKeyProperty, QString(setting.first));
        showColorOn(button, setting.second);
        // All three buttons share one slot, which tells them apart through sender() and its
        // properties.
        connect(button, &QPushButton::clicked, this, &configDialog::slotOnSelectingColor);
    }

    connect(this, &configDialog::updateColorSettings, this,
            &configDialog::slotOnRefreshColorSettings);
    // Without a static view, only the dialog's own members are refreshed.
    if (staticView)
        connect(this, &configDialog::updateColorSettings, staticView,
                &forcePlateStaticDataAnalysis::slotOnRefreshColorSettings);
    connect(ui_->pushButton_SelectStorePath, &QPushButton::clicked, this,
            &configDialog::slotOnClickBtn_selectStorePath);
    connect(ui_->pushButton_Confirmed, &QPushButton::clicked, this,
            &configDialog::slotOnClickBtn_confirmed);
    connect(ui_->pushButton_Cancel, &QPushButton::clicked, this,
            &configDialog::slotOnClickBtn_cancel);
    connect(ui_->pushButton_TestDatabase, &QPushButton::clicked, this,
            &configDialog::slotOnTestDatabase);
}

configDialog::~configDialog() { delete ui_; }

// The appended rule comes last, so it wins over the form's red background.
void configDialog::showColorOn(QPushButton* button, const QColor& color) {
    button->setProperty(kColorProperty, color);
    button->setStyleSheet(button->styleSheet() +
                          QString(";background-color:rgb(%1);").arg(colorToString(color)));
}

void configDialog::slotOnRefreshColorSettings() {
    // Each read is given the member's present value, so the colour already held is what it falls
    // back to.
    eightAreaLine_ = readAnalysisColor(iniPath_, kEightAreaLineColor.key, eightAreaLine_);
    leftFootPercent_ = readAnalysisColor(iniPath_, kLeftFootPercentColor.key, leftFootPercent_);
    rightFootPercent_ = readAnalysisColor(iniPath_, kRightFootPercentColor.key, rightFootPercent_);
}

void configDialog::slotOnSelectingColor() {
    auto* button = qobject_cast<QPushButton*>(sender());
    // sender() is null, or not a button, when the slot is called directly; nothing happens then.
    if (!button) return;
    const QColor chosen =
        QColorDialog::getColor(button->property(kColorProperty).value<QColor>(), this, "选择颜色");
    if (!chosen.isValid()) return;  // cancelled
    // The button shows the new colour even if the write below fails; only the signal is withheld
    // then.
    showColorOn(button, chosen);
    if (!writeAnalysisColor(iniPath_, button->property(kKeyProperty).toString(), chosen)) {
        QMessageBox::warning(this, "提示", "颜色设置无法保存到 " + iniPath_);
        return;
    }
    emit updateColorSettings();
}

void configDialog::slotOnClickBtn_confirmed() {
    // cleanPath tidies the typed text, so "/data//x/" becomes "/data/x" before it is compared with
    // the stored folder.
    const QString dataFolder = QDir::cleanPath(ui_->lineEdit_StorePath->text().trimmed());
    // A relative path is refused before any folder is created, and the folder must then be
    // created, or already be there, for confirmation to go on.
    if (!QDir::isAbsolutePath(dataFolder) || !createPrivateFolder(dataFolder)) {
        QMessageBox::warning(this, "出错啦", "当前文件夹路径无效，请重新输入！");
        return;
    }
    // typedDatabase has already warned about a malformed URL; the dialog stays open and nothing is
    // saved.
    if (!typedDatabase()) return;
    const int port = ui_->spinBox_Port->value();
    const QString iniPath = app::applicationIniPath(kProgramIni);
    const QString databaseUrl = ui_->lineEdit_DatabaseUrl->text().trimmed();
    // Only the fields that differ from what is stored are written, so confirming unchanged
    // settings leaves the ini untouched.
    const bool dataFolderChanged = dataFolder != appFolders().data;
    const bool portChanged = port != listenSettingsFromIni().port;
    const bool databaseChanged = databaseUrl != storedDatabaseUrl(iniPath);
    if (dataFolderChanged || portChanged || databaseChanged) {
        const QString problem = updateIniFile(iniPath, [&](QSettings& ini) {
            if (dataFolderChanged) ini.setValue(kDataFolderKey, dataFolder);
            if (portChanged) ini.setValue(kListenPortKey, port);
            // An emptied URL removes the key rather than storing an empty value, which means the
            // data folder's local file again.
            if (databaseChanged && databaseUrl.isEmpty()) ini.remove(kDatabaseUrlKey);
            if (databaseChanged && !databaseUrl.isEmpty())
                ini.setValue(kDatabaseUrlKey, databaseUrl);
        });
        // On failure the dialog stays open, so the user can retry or cancel.
        if (!problem.isEmpty()) {
            QMessageBox::warning(this, "提示", "设置无法保存到 " + iniPath + "\n" + problem);
            return;
        }
    }
    close();
}

void configDialog::slotOnClickBtn_cancel() { close(); }

void configDialog::slotOnClickBtn_selectStorePath() {
    const QString chosen = QFileDialog::getExistingDirectory(this, "请选择新的数据文件保存路径",
                                                             ui_->lineEdit_StorePath->text(),
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog returns an empty text, which leaves the field as it was.
    if (!chosen.isEmpty()) ui_->lineEdit_StorePath->setText(chosen);
}

std::optional<DatabaseLocation> configDialog::typedDatabase() {
    const QString url = ui_->lineEdit_DatabaseUrl->text().trimmed();
    // An empty field stands for the data folder's subject database file, so the test checks that
    // file.
    if (url.isEmpty()) return DatabaseLocation(appFolders().subjectDatabase());
    QString problem;
    std::optional<DatabaseLocation> location = parseDatabaseUrl(url, &problem);
    if (!location)
        QMessageBox::warning(this, "提示",
                             "数据库地址无效，未保存：\n" + problem +
                                 "\n\n密码不能写在地址中：请放在 ~/.pgpass 中，或在连接时输入。");
    return location;
}

void configDialog::slotOnTestDatabase() {
    std::optional<DatabaseLocation> location = typedDatabase();
    if (!location) return;
    ui_->label_DatabaseStatus->setText("正在连接……");
    // The wait cursor covers the blocking check and is restored before any prompt appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ConnectionCheck check = checkConnection(*location);
    QApplication::restoreOverrideCursor();
    // There is at most one prompt; if the second check fails too, its text is the one shown.
    if (check.needsPassword) {
        // For this test only: the password is never stored.
        bool typed = false;
        // The password is set only on this local copy of the location, which is dropped when the
        // slot returns.
        location->password = QInputDialog::getText(
            this, "数据库密码", QString("%1 的密码：").arg(location->displayName()),
            QLineEdit::Password, QString(), &typed);
        // A cancelled prompt leaves the first check's text.
        if (typed) check = checkConnection(*location);
    }
    ui_->label_DatabaseStatus->setText(check.text);
}
