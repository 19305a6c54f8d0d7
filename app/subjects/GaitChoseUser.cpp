/*
 * Builds the subject table from the database, with one row per stored subject, eight text columns
 * and two button columns, and turns clicks into changes of the caller's SubjectRecord. A row click
 * stores its index in selectedRow_ and copies the row into the record at once. Modify and add open
 * GaitAddUser modally and refill the table only when it was accepted. Delete asks, removes and
 * refills. Every refill drops the selection, so reload() remembers the chosen code first.
 */
#include "GaitChoseUser.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <iterator>

#include "AppConstants.h"
#include "GaitAddUser.h"
#include "SubjectDatabase.h"
#include "SubjectMessageBoxes.h"
#include "SubjectRecord.h"
#include "openSubjectDatabase.h"
#include "ui_GaitChoseUser.h"

namespace {

// Read back in copyRowToRecord, so the record gets the stored value and not what the cell shows.
constexpr int kGenderRole = 101;  // the stored "man"/"woman" behind the shown "男"/"女"
// The button columns follow the eight text columns that fillRow writes at indices 0 to 7.
constexpr int kModifyColumn = 8, kDeleteColumn = 9;
// reload() tries again at this interval for as long as another modal dialog stays open.
constexpr int kReloadRetryMs = 200;
const char* const kRowButtonStyle =
    "QPushButton{font-family:Microsoft "
    "YaHei;background:rgba(255,255,255,0);width:100%;border:none;text-decoration:underline "
    "blue;}QPushButton:hover{font-family:Microsoft "
    "YaHei;background-color:rgb(190,230,253);text-decoration:underline #8a27cd;}";

struct Column {
    const char* header;
    int width;
};
// The order and count here set the table: ten columns, the first eight matching fillRow's texts
// and the last two matching kModifyColumn and kDeleteColumn.
const Column kColumns[] = {{"唯一码", 100},  {"姓名", 120},    {"性别", 45},   {"年龄", 45},
                           {"身高(cm)", 70}, {"体重(Kg)", 70}, {"优势侧", 70}, {"患侧", 70},
                           {"修改", 70},     {"删除", 70}};

// Made without a parent, because setCellWidget gives the table ownership of it.
QPushButton* rowButton(const QString& text) {
    auto* button = new QPushButton(text);
    button->setStyleSheet(kRowButtonStyle);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    return button;
}

}  // namespace

GaitChoseUser::GaitChoseUser(SubjectRecord* record, QWidget* parent)
    : QDialog(parent), ui_(new Ui::GaitChoseUser), record_(record) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Set up before the first refresh, so fillRow finds the ten columns it writes into.
    setUpTable();
    database_ = openSubjectDatabase("gaituserChose");
    refreshSubjectTable();
    for (QPushButton* button : {ui_->pushButtonAdd, ui_->pushButtonOK, ui_->pushButtonClose})
        button->setStyleSheet(app::kButtonStyleSheet);
    connect(ui_->pushButtonClose, &QPushButton::clicked, this, &GaitChoseUser::slotsActionClose);
    connect(ui_->pushButtonOK, &QPushButton::clicked, this,
            &GaitChoseUser::slotActionOnConfirmSelection);
    connect(ui_->pushButtonAdd, &QPushButton::clicked, this, &GaitChoseUser::slotActionOnAddNew);
    // Only adding is blocked here; fillRow disables each row's modify and delete buttons on the
    // read-only copy.
    if (database_->readOnly()) {
        setWindowTitle(windowTitle() + "（只读）");
        ui_->pushButtonAdd->setEnabled(false);
        ui_->pushButtonAdd->setToolTip("只读：数据库服务器不可达，不能添加。");
    }
}

GaitChoseUser::~GaitChoseUser() { delete ui_; }

void GaitChoseUser::setUpTable() {
    QTableWidget* table = ui_->tableWidgetChoseUser;
    table->setColumnCount(int(std::size(kColumns)));
    QStringList headers;
    for (const Column& column : kColumns) headers << column.header;
    table->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < table->columnCount(); ++c) table->setColumnWidth(c, kColumns[c].width);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setVisible(false);
    connect(table, &QTableWidget::cellClicked, this, &GaitChoseUser::slotsActionChoseRow);
}

void GaitChoseUser::refreshSubjectTable() {
    const QList<StoredSubject> subjects = database_->listAll();
    QTableWidget* table = ui_->tableWidgetChoseUser;
    // Removing the rows releases their buttons later, so a row button may trigger this.
    table->setRowCount(0);
    // The year is read once, so every row's age is computed against the same year.
    table->setRowCount(subjects.size());
    const int year = QDate::currentDate().year();
    for (int row = 0; row < subjects.size(); ++row) fillRow(row, subjects[row], year);
    // Row indices no longer name the old subjects, so the selection is dropped; reload() restores
    // it by code.
    selectedRow_ = -1;
}

void GaitChoseUser::reload() {
    // A dialog opened from a row (modify, delete's question) runs inside that row button's
    // click: the rows, and so the button, must outlive it. Try again once it is closed.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        QTimer::singleShot(kReloadRetryMs, this, &GaitChoseUser::reload);
        return;
    }
    QTableWidget* table = ui_->tableWidgetChoseUser;
    // Taken before the refresh clears selectedRow_; the code still finds the subject if its row
    // moved.
    const QString chosenCode = selectedRow_ >= 0 && table->item(selectedRow_, 0)
                                   ? table->item(selectedRow_, 0)->text()
                                   : QString();
    refreshSubjectTable();
    // A null code, when nothing was chosen, skips the search; a matching row is selected and
    // copied into the record again, as if it had been clicked.
    for (int row = 0; row < table->rowCount() && !chosenCode.isNull(); ++row)
        if (table->item(row, 0)->text() == chosenCode) {
            table->selectRow(row);
            slotsActionChoseRow(row, 0);
        }
}

void GaitChoseUser::fillRow(int row, const StoredSubject& subject, int currentYear) {
    QTableWidget* table = ui_->tableWidgetChoseUser;
    const QString texts[] = {subject.uniqueCode,
                             subject.name,
                             genderDisplayText(subject.gender),
                             QString::number(subjectAge(subject.birthDate, currentYear)),
                             subject.height,
                             subject.weight,
                             subject.dominantSide,
                             subject.affectedSide};
    for (int column = 0; column < int(std::size(texts)); ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, column, item);
    }
    table->item(row, 2)->setData(kGenderRole, subject.gender);

    const bool writable = !database_->readOnly();
    QPushButton* modify = rowButton("修改");
    modify->setEnabled(writable);
    // slotsActionModification reads the subject's code from this property of the sender.
    modify->setProperty("medicalRecordNo", subject.uniqueCode);
    modify->setProperty("rowIndex", row);
    connect(modify, &QPushButton::clicked, this, &GaitChoseUser::slotsActionModification);
    table->setCellWidget(row, kModifyColumn, modify);
    QPushButton* remove = rowButton("删除");
    remove->setEnabled(writable);
    // The delete button carries no code; slotsActionDelete finds its row from the button's
    // position.
    connect(remove, &QPushButton::clicked, this, &GaitChoseUser::slotsActionDelete);
    table->setCellWidget(row, kDeleteColumn, remove);
}

// Precondition: selectedRow_ names an existing row. The age is the text computed at refresh, and
// the gender is the stored value.
void GaitChoseUser::copyRowToRecord() {
    QTableWidget* table = ui_->tableWidgetChoseUser;
    auto text = [&](int column) { return table->item(selectedRow_, column)->text(); };
    *record_ = {text(0), text(1), table->item(selectedRow_, 2)->data(kGenderRole).toString(),
                text(3), text(4), text(5),
                text(6), text(7)};
}

void GaitChoseUser::slotsActionClose() { close(); }

void GaitChoseUser::slotActionOnConfirmSelection() {
    // Without a chosen row the dialog closes unaccepted, so the caller does not apply the record.
    if (selectedRow_ < 0) {
        close();
        return;
    }
    copyRowToRecord();
    accept();
}

void GaitChoseUser::slotsActionChoseRow(int row, int /*column*/) {
    selectedRow_ = row;
    copyRowToRecord();
}

void GaitChoseUser::slotsActionModification() {
    const QString code = sender() ? sender()->property("medicalRecordNo").toString() : QString();
    if (code.isEmpty()) return;
    GaitAddUser dialog;
    dialog.loadSubjectForEdit(code);
    // A cancelled edit leaves the rows and the selection untouched.
    if (dialog.exec() == QDialog::Accepted) refreshSubjectTable();
}

void GaitChoseUser::slotsActionDelete() {
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button) return;
    QTableWidget* table = ui_->tableWidgetChoseUser;
    const int row = table->indexAt(button->pos()).row();
    if (row < 0 || !table->item(row, 0)) return;
    const QString code = table->item(row, 0)->text();
    // A subject removed since the last refresh is reported before the user is asked anything.
    if (!database_->codeExists(code)) {
        showNotice(this, "输入的唯一码不存在！");
        return;
    }
    if (!askConfirmation(this, "删除不可恢复，请慎重删除！")) return;
    // An empty text means success; any text is a failure, and the table then stays as it was.
    if (!database_->remove(code).isEmpty()) {
        showNotice(this, "删除错误，请查看日志！");
        return;
    }
    refreshSubjectTable();
    showNotice(this, "删除成功！");
}

void GaitChoseUser::slotActionOnAddNew() {
    GaitAddUser dialog;
    if (dialog.exec() == QDialog::Accepted) refreshSubjectTable();
}
