// The add/modify and choose dialogs on a database in a temporary working directory, driven
// through their buttons; message boxes are answered as a user would.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "AppConstants.h"
#include "FontSubstitutions.h"
#include "GaitAddUser.h"
#include "GaitChoseUser.h"
#include "ModalAnswer.h"
#include "SubjectDatabase.h"
#include "SubjectMessageBoxes.h"
#include "SubjectRecord.h"

namespace {

// Looks up a descendant widget by object name. findChild searches recursively, so nested layout
// widgets are found too. If no widget matches, qFatal aborts the whole run instead of returning
// null, so callers can use the result directly.
template <typename T>
T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(name);
    if (!found) qFatal("no child %s", name);
    return found;
}

// The four text fields of the add dialog, filled in this order by type(). It serves as a data
// column for addRefusesEmptyFieldsInOrder.
struct Typed {
    QString code, name, weight, height;
};

// Uses setText rather than keystrokes, so any input validator on the fields never sees the text.
// This is how out-of-range or non-numeric measures reach the checks made on saving.
void type(GaitAddUser* dialog, const Typed& typed) {
    child<QLineEdit>(dialog, "binglihao")->setText(typed.code);
    child<QLineEdit>(dialog, "nameUserInfo")->setText(typed.name);
    child<QLineEdit>(dialog, "weightUserInfo")->setText(typed.weight);
    child<QLineEdit>(dialog, "heightUserInfo")->setText(typed.height);
}

}  // namespace

// Registering Typed lets QTest::addColumn<Typed> and QFETCH carry it. The macro must stand outside
// every namespace, which is why the anonymous namespace is closed and reopened around it.
Q_DECLARE_METATYPE(Typed)

namespace {

// Clicks a button whose slot opens one message box, answers it with Ok and says what it showed.
SeenBox clickAndAnswer(QWidget* button, QMessageBox::StandardButton answer = QMessageBox::Ok) {
    // The answer is armed before the click. The box opens modally inside the click's slot, and
    // mouseClick does not return until the box is closed.
    SeenBox seen;
    answerMessageBox(answer, &seen);
    QTest::mouseClick(button, Qt::LeftButton);
    return seen;
}

// A complete stored row with birth date 1990-07-15, height 175 and weight 70. The chooser tests
// compare against exactly these values and compute age as the current year minus 1990.
StoredSubject stored(const QString& code, const QString& name, const QString& gender = "man") {
    return {code, name, gender, "1990-07-15", "175", "70", "右侧", "左侧"};
}

}  // namespace

// Before each test, a GaitAddUser is constructed so that it creates a fresh database file at
// app::subjectDatabase(). Every result is then checked through check_, a separate connection named
// "check".
class SubjectDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SubjectDatabase> check_;  // the test's own view of the same file

    // insert returns an empty string on success, so any text means failure. QCOMPARE returns only
    // from this helper, so a failed insert is recorded but the calling test still runs on.
    void addSubjects(const QList<StoredSubject>& subjects) {
        for (const StoredSubject& s : subjects) QCOMPARE(check_->insert(s), QString());
    }
    // Clicks the centre of the cell's rectangle on the viewport, as a user would, so selection
    // goes through the table's normal mouse handling. The item at row and column must exist, or
    // visualItemRect has nothing to measure.
    static void clickCell(QTableWidget* table, int row, int column) {
        const QRect cell = table->visualItemRect(table->item(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Column 8 holds each row's modify button and column 9 its delete button. Null is returned if
    // the cell widget is missing or is not a QPushButton.
    static QPushButton* rowButton(QTableWidget* table, int row, int column) {
        return qobject_cast<QPushButton*>(table->cellWidget(row, column));
    }

private slots:
    // Runs once, before the first test function.
    void initTestCase() { installFontSubstitutions(); }

    // Runs before every test function and every data row, so each starts with a newly created,
    // empty table.
    void init() {
        QFile::remove(app::subjectDatabase());
        {
            // The braces destroy the dialog at once; only its side effect of creating the file and
            // the table is wanted.
            GaitAddUser creates;  // first use creates the file and the table
        }
        QVERIFY(QFile::exists(app::subjectDatabase()));
        // The connection name "check" is also used by failedInsertIsShownAndTyped to reach the
        // same file through QSqlDatabase::database.
        check_ = std::make_unique<SubjectDatabase>("check");
        QCOMPARE(check_->open(), QString());
    }
    // Closes the check connection, so none is open on the file when the next init removes it.
    void cleanup() { check_.reset(); }

    // Checks the message box helpers: the title, the text, the localized button labels, and that
    // the width passed to showNotice (500) is at least honoured.
    void messageBoxesSpeakChinese() {
        SeenBox seen;
        answerMessageBox(QMessageBox::Ok, &seen);
        showNotice(nullptr, "提示文字", 500);
        QCOMPARE(seen.title, QString("Tessaly"));
        QCOMPARE(seen.text, QString("提示文字"));
        QCOMPARE(seen.buttons, QStringList{"确定"});
        QVERIFY(seen.width >= 500);

        // The same SeenBox is armed again for the confirmation. The box must offer both 确定 and 取消,
        // and answering Ok makes askConfirmation return true.
        answerMessageBox(QMessageBox::Ok, &seen);
        QVERIFY(askConfirmation(nullptr, "确认？"));
        QCOMPARE(seen.buttons.size(), 2);
        QVERIFY(seen.buttons.contains("确定") && seen.buttons.contains("取消"));
        // No SeenBox is passed here, so only the answer matters: Cancel makes askConfirmation
        // return false.
        answerMessageBox(QMessageBox::Cancel);
        QVERIFY(!askConfirmation(nullptr, "确认？"));
    }

    // The rows show the order of the checks: code, name, weight, then height. Only the first empty
    // field is reported and focused. In "no name", weight and height are empty too, yet the name
    // notice wins.
    void addRefusesEmptyFieldsInOrder_data() {
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("focused");
        QTest::newRow("no code") << Typed{"", "", "", ""} << "请输入唯一码!"
                                 << "binglihao";
        // A code of only spaces counts as empty, so the code is stripped of spaces before the
        // emptiness check, even though the other fields are filled.
        QTest::newRow("spaces only") << Typed{"  ", "n", "1", "1"} << "请输入唯一码!"
                                     << "binglihao";
        QTest::newRow("no name") << Typed{"A1", "", "", ""} << "请输入姓名!"
                                 << "nameUserInfo";
        QTest::newRow("weight before height") << Typed{"A1", "n", "", ""} << "体重不能为空"
                                              << "weightUserInfo";
        QTest::newRow("no height") << Typed{"A1", "n", "60", ""} << "身高不能为空"
                                   << "heightUserInfo";
    }
    // For each refusal, the dialog must stay open, focus must move to the offending field, and the
    // table must stay empty.
    void addRefusesEmptyFieldsInOrder() {
        QFETCH(Typed, typed);
        QFETCH(QString, notice);
        QFETCH(QString, focused);
        GaitAddUser dialog;
        dialog.show();
        type(&dialog, typed);
        const SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        QCOMPARE(seen.text, notice);
        QVERIFY(seen.width >= 500);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget()->objectName(), focused);
        QVERIFY(check_->listAll().isEmpty());
    }

    // Checks the defaults of a new dialog (man checked, dominant side 无) and then a full save.
    void addStoresWhatWasTyped() {
        GaitAddUser dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("添加用户"));
        QVERIFY(child<QRadioButton>(&dialog, "radioButton_man")->isChecked());
        QCOMPARE(child<QComboBox>(&dialog, "youshiceUserInput")->currentText(), QString("无"));
        // The code " a b 1 " is later found as "ab1", so every space is removed, not only the
        // outer ones. The apostrophe in the name must survive storage.
        type(&dialog, {" a b 1 ", "O'Brien", "70.5", "180"});
        child<QRadioButton>(&dialog, "radioButton_woman")->setChecked(true);
        child<QDateEdit>(&dialog, "dateEditUserInfo")->setDate(QDate(1990, 7, 15));
        child<QComboBox>(&dialog, "youshiceUserInput")->setCurrentText("右侧");
        child<QComboBox>(&dialog, "huanceInput")->setCurrentText("左侧");
        const SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        QCOMPARE(seen.text, QString("用户信息录入完毕!"));
        // Accepted means the dialog closed through accept after the success notice was answered.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const std::optional<StoredSubject> s = check_->find("ab1");
        QVERIFY(s.has_value());
        QCOMPARE(s->name, QString("O'Brien"));
        QCOMPARE(s->gender, QString("woman"));
        QCOMPARE(s->birthDate, QString("1990-07-15"));
        QCOMPARE(s->weight, QString("70.5"));
        QCOMPARE(s->height, QString("180"));
        QCOMPARE(s->dominantSide, QString("右侧"));
        QCOMPARE(s->affectedSide, QString("左侧"));
    }

    // Weight in kg (20-300) and height in cm (50-250), each with at most one decimal. Typing
    // cannot enter other characters; text put in otherwise is refused on saving.
    void measuresAreNumbersInTheirRange_data() {
        // A row with an empty refusedField must be stored, with storedWeight and storedHeight as
        // the exact texts expected in the table.
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("refusedField");  // empty: stored
        QTest::addColumn<QString>("storedWeight");
        QTest::addColumn<QString>("storedHeight");
        // The object names of the two fields. A refused row names the field that must receive
        // focus.
        const QString kg = "weightUserInfo", cm = "heightUserInfo";
        QTest::newRow("plain") << "58.5"
                               << "164"
                               << ""
                               << "58.5"
                               << "164";
        QTest::newRow("lowest") << "20"
                                << "50"
                                << ""
                                << "20"
                                << "50";
        QTest::newRow("highest") << "300"
                                 << "250.0"
                                 << ""
                                 << "300"
                                 << "250.0";
        // " 075 " is stored as "75": spaces and the leading zero are dropped. By contrast, "250.0"
        // in the highest row is stored unchanged.
        QTest::newRow("spaces, leading zero") << " 075 "
                                              << "170.5"
                                              << ""
                                              << "75"
                                              << "170.5";
        // 19.9 lies just under the 20 kg bound, and nothing is stored, so the stored columns stay
        // empty.
        QTest::newRow("light") << "19.9"
                               << "170" << kg << ""
                               << "";
        QTest::newRow("heavy") << "300.1"
                               << "170" << kg << ""
                               << "";
        QTest::newRow("two decimals") << "60.25"
                                      << "170" << kg << ""
                                      << "";
        QTest::newRow("words") << "七十"
                               << "170" << kg << ""
                               << "";
        QTest::newRow("with unit") << "60 kg"
                                   << "170" << kg << ""
                                   << "";
        QTest::newRow("negative") << "-60"
                                  << "170" << kg << ""
                                  << "";
        // Height rows use a valid weight of 60, so the weight check passes and the height check is
        // the one reached.
        QTest::newRow("short") << "60"
                               << "49.9" << cm << ""
                               << "";
        QTest::newRow("tall") << "60"
                              << "251" << cm << ""
                              << "";
        QTest::newRow("metres") << "60"
                                << "1m80" << cm << ""
                                << "";
        QTest::newRow("comma") << "60"
                               << "170,5" << cm << ""
                               << "";
    }
    // Every row types into a fresh dialog under code W1. The saved values are read back only when
    // the row expects success.
    void measuresAreNumbersInTheirRange() {
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(QString, refusedField);
        QFETCH(QString, storedWeight);
        QFETCH(QString, storedHeight);
        GaitAddUser dialog;
        dialog.show();
        type(&dialog, {"W1", "n", weight, height});
        const SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        if (refusedField.isEmpty()) {
            QCOMPARE(seen.text, QString("用户信息录入完毕!"));
            QCOMPARE(check_->find("W1")->weight, storedWeight);
            QCOMPARE(check_->find("W1")->height, storedHeight);
            return;
        }
        // The refusal text begins with the field's range, written with an en dash, so the prefix
        // must match exactly.
        QVERIFY2(seen.text.startsWith(refusedField == "weightUserInfo" ? "体重请输入 20–300"
                                                                       : "身高请输入 50–250"),
                 qPrintable(seen.text));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget()->objectName(), refusedField);
        QVERIFY(check_->listAll().isEmpty());
    }

    // Real keystrokes pass through the field's validator. "7a0.55 kg" becomes "70.5": 7 and 0 are
    // kept, a is rejected, "." and 5 are kept, the second 5 is refused as a second decimal, and
    // the space, k and g are rejected.
    void typingKeepsToNumbers() {
        GaitAddUser dialog;
        dialog.show();
        auto* weight = child<QLineEdit>(&dialog, "weightUserInfo");
        weight->setFocus();
        QTest::keyClicks(weight, "7a0.55 kg");
        QCOMPARE(weight->text(), QString("70.5"));
    }

    // A record stored before the check, with words for its measures, still opens; saving asks
    // for a number, and a number then replaces the words.
    void storedWordsOpenAndAskForANumber() {
        // Inserted through check_, which applies no number check, so the words reach the table as
        // they are.
        StoredSubject old = stored("O1", "old");
        old.weight = "七十";
        old.height = "1m75";
        addSubjects({old});
        GaitAddUser dialog;
        // Loads the record into the edit form before showing it. The words appear unchanged in the
        // fields, because setting text bypasses the validator.
        dialog.loadSubjectForEdit("O1");
        dialog.show();
        auto* weight = child<QLineEdit>(&dialog, "weightUserInfo");
        QCOMPARE(weight->text(), QString("七十"));
        QCOMPARE(child<QLineEdit>(&dialog, "heightUserInfo")->text(), QString("1m75"));
        // The first save is refused for the weight, and the stored words are left untouched.
        SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        QVERIFY2(seen.text.startsWith("体重请输入"), qPrintable(seen.text));
        QCOMPARE(check_->find("O1")->weight, QString("七十"));
        weight->setText("70");
        child<QLineEdit>(&dialog, "heightUserInfo")->setText("175");
        seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        // The modify path reports 修改完毕 rather than the add path's 录入完毕, and the numbers replace
        // the words.
        QCOMPARE(seen.text, QString("用户信息修改完毕!"));
        QCOMPARE(check_->find("O1")->weight, QString("70"));
        QCOMPARE(check_->find("O1")->height, QString("175"));
    }

    // The duplicate notice must leave the dialog open, clear the code field for retyping, and keep
    // the first record's name.
    void duplicateCodeIsRefused() {
        addSubjects({stored("D1", "first")});
        GaitAddUser dialog;
        dialog.show();
        type(&dialog, {"D1", "second", "60", "170"});
        const SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        QCOMPARE(seen.text, QString("唯一码已经存在，请重新输入!"));
        QVERIFY(dialog.isVisible());
        QVERIFY(child<QLineEdit>(&dialog, "binglihao")->text().isEmpty());
        QCOMPARE(check_->find("D1")->name, QString("first"));
    }

    // The user must not be told a subject was stored when it was not.
    void failedInsertIsShownAndTyped() {
        // The table is dropped through the check connection after the dialog is open, so the
        // dialog's own insert into the same file fails.
        GaitAddUser dialog;
        dialog.show();
        QSqlQuery(QSqlDatabase::database("check")).exec("DROP TABLE user");
        type(&dialog, {"F1", "lost?", "60", "170"});
        const SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        QVERIFY2(seen.text.startsWith("用户信息录入失败："), qPrintable(seen.text));
        QVERIFY(dialog.isVisible());
        // After the failure notice, the dialog must stay open, not be accepted, and keep what was
        // typed.
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(child<QLineEdit>(&dialog, "nameUserInfo")->text(), QString("lost?"));
    }

    // In edit mode, the code field is disabled and shows M1, and the other fields load from the
    // stored row.
    void modifyKeepsTheCodeAndSkipsTheDuplicateCheck() {
        addSubjects({stored("M1", "before", "woman"), stored("M2", "other")});
        GaitAddUser dialog;
        dialog.loadSubjectForEdit("M1");
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("修改用户"));
        auto* code = child<QLineEdit>(&dialog, "binglihao");
        QVERIFY(!code->isEnabled());
        QCOMPARE(code->text(), QString("M1"));
        QCOMPARE(child<QLineEdit>(&dialog, "nameUserInfo")->text(), QString("before"));
        QVERIFY(child<QRadioButton>(&dialog, "radioButton_woman")->isChecked());
        QCOMPARE(child<QDateEdit>(&dialog, "dateEditUserInfo")->date(), QDate(1990, 7, 15));
        QCOMPARE(child<QComboBox>(&dialog, "youshiceUserInput")->currentText(), QString("右侧"));
        QCOMPARE(child<QComboBox>(&dialog, "huanceInput")->currentText(), QString("左侧"));

        // SQL text typed as a name must be stored verbatim, and the unrelated row M2 must keep its
        // name, so the text is treated as a value.
        child<QLineEdit>(&dialog, "nameUserInfo")->setText("x'); DROP TABLE user;--");
        child<QRadioButton>(&dialog, "radioButton_man")->setChecked(true);
        const SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        QCOMPARE(seen.text, QString("用户信息修改完毕!"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(check_->find("M1")->name, QString("x'); DROP TABLE user;--"));
        QCOMPARE(check_->find("M1")->gender, QString("man"));
        QCOMPARE(check_->find("M2")->name, QString("other"));
    }

    // check_->remove returns an empty string on success. The dialog still holds U1, so its update
    // meets a missing row and must report failure while staying open.
    void failedUpdateIsShown() {
        addSubjects({stored("U1", "before")});
        GaitAddUser dialog;
        dialog.loadSubjectForEdit("U1");
        dialog.show();
        // Deletes the row only after the edit form has been loaded.
        QVERIFY(check_->remove("U1").isEmpty());  // deleted behind the dialog's back
        const SeenBox seen = clickAndAnswer(child<QPushButton>(&dialog, "registerGaitAddUser"));
        QVERIFY2(seen.text.startsWith("用户信息修改失败："), qPrintable(seen.text));
        QVERIFY(dialog.isVisible());
    }

    // The dialog is never shown: the table is expected to be filled when GaitChoseUser is
    // constructed.
    void chooseListsEverySubject() {
        addSubjects({stored("C1", "张三"), stored("C2", "李'四", "woman")});
        SubjectRecord record;
        GaitChoseUser dialog(&record);
        QCOMPARE(dialog.windowTitle(), QString("选择用户"));
        auto* table = child<QTableWidget>(&dialog, "tableWidgetChoseUser");
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"唯一码", "姓名", "性别", "年龄", "身高(cm)", "体重(Kg)",
                                       "优势侧", "患侧", "修改", "删除"}));
        QCOMPARE(table->rowCount(), 2);
        QStringList row1;
        // Only the first 8 columns hold text items; columns 8 and 9 hold buttons.
        for (int c = 0; c < 8; ++c) row1 << table->item(1, c)->text();
        // Age is the difference in years only, ignoring month and day, matching subjectAge in the
        // store tests.
        const QString age = QString::number(QDate::currentDate().year() - 1990);
        QCOMPARE(row1, (QStringList{"C2", "李'四", "女", age, "175", "70", "右侧", "左侧"}));
        // Item data role 101 keeps the stored gender value, while the text shows 男 or 女.
        QCOMPARE(table->item(1, 2)->data(101).toString(), QString("woman"));
        QCOMPARE(table->item(0, 2)->text(), QString("男"));
        QCOMPARE(rowButton(table, 1, 8)->text(), QString("修改"));
        // The modify button carries the row's code in its "medicalRecordNo" property.
        QCOMPARE(rowButton(table, 1, 8)->property("medicalRecordNo").toString(), QString("C2"));
        QCOMPARE(rowButton(table, 1, 9)->text(), QString("删除"));
        // The cells count as read-only if either the items lack the editable flag or the view has
        // no edit triggers.
        QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable) ||
                table->editTriggers() == QAbstractItemView::NoEditTriggers);
    }

    // Clicking a cell in row 1 selects C2. Confirming with OK copies that row's values into the
    // SubjectRecord given to the constructor.
    void confirmedRowBecomesTheRecord() {
        addSubjects({stored("C1", "张三"), stored("C2", "李四", "woman")});
        SubjectRecord record;
        GaitChoseUser dialog(&record);
        dialog.show();
        auto* table = child<QTableWidget>(&dialog, "tableWidgetChoseUser");
        clickCell(table, 1, 1);
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonOK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(record.uniqueCode, QString("C2"));
        QCOMPARE(record.name, QString("李四"));
        QCOMPARE(record.gender, QString("woman"));
        QCOMPARE(record.age, QString::number(QDate::currentDate().year() - 1990));
        QCOMPARE(record.height, QString("175"));
        QCOMPARE(record.weight, QString("70"));
        QCOMPARE(record.dominantSide, QString("右侧"));
        QCOMPARE(record.affectedSide, QString("左侧"));
    }

    // With no row selected, OK hides the dialog with a Rejected result and leaves the record
    // empty.
    void confirmWithoutRowIsNoChoice() {
        addSubjects({stored("C1", "张三")});
        SubjectRecord record;
        GaitChoseUser dialog(&record);
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonOK"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(record.uniqueCode.isEmpty());
    }

    void deleteAsksFirst() {
        addSubjects({stored("C1", "张三"), stored("C2", "李四")});
        SubjectRecord record;
        GaitChoseUser dialog(&record);
        dialog.show();
        auto* table = child<QTableWidget>(&dialog, "tableWidgetChoseUser");
        // Selects row 0 first, so the later OK click shows whether the deleted row is still
        // chosen.
        clickCell(table, 0, 0);

        // Answering Cancel to the confirmation must change neither the table nor the database.
        SeenBox seen = clickAndAnswer(rowButton(table, 0, 9), QMessageBox::Cancel);
        QCOMPARE(seen.text, QString("删除不可恢复，请慎重删除！"));
        QCOMPARE(table->rowCount(), 2);
        QVERIFY(check_->codeExists("C1"));

        SeenBox done;
        // The delete shows two boxes in turn. The callback, given as the third argument, arms the
        // answer for the success notice once the confirmation has been answered.
        answerMessageBox(QMessageBox::Ok, &seen, [&] { answerMessageBox(QMessageBox::Ok, &done); });
        QTest::mouseClick(rowButton(table, 0, 9), Qt::LeftButton);
        // QTRY_COMPARE keeps running the event loop until the second box has been seen.
        QTRY_COMPARE(done.text, QString("删除成功！"));
        // Only C2 remains, now in row 0.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QString("C2"));
        QVERIFY(!check_->codeExists("C1"));

        // The clicked row is gone: confirming now makes no choice.
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonOK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The row is removed from the database while the table still shows it.
    void deleteOfVanishedSubjectIsRefused() {
        addSubjects({stored("C1", "张三")});
        SubjectRecord record;
        GaitChoseUser dialog(&record);
        dialog.show();
        QVERIFY(check_->remove("C1").isEmpty());
        auto* table = child<QTableWidget>(&dialog, "tableWidgetChoseUser");
        // Only one box is answered, and it is the not-found notice. The code's existence is
        // checked before any confirmation is shown.
        const SeenBox seen = clickAndAnswer(rowButton(table, 0, 9));
        QCOMPARE(seen.text, QString("输入的唯一码不存在！"));
    }

    // whenModal runs the callback when the edit dialog opens modally. The save's notice is armed
    // before click(), because the notice blocks inside it.
    void modifyFromTheRowRefreshesIt() {
        addSubjects({stored("C1", "张三")});
        SubjectRecord record;
        GaitChoseUser dialog(&record);
        dialog.show();
        auto* table = child<QTableWidget>(&dialog, "tableWidgetChoseUser");
        QString title;
        bool codeLocked = false;
        whenModal<GaitAddUser>([&](GaitAddUser* edit) {
            title = edit->windowTitle();
            codeLocked = !child<QLineEdit>(edit, "binglihao")->isEnabled();
            child<QLineEdit>(edit, "heightUserInfo")->setText("181");
            answerMessageBox(QMessageBox::Ok);
            child<QPushButton>(edit, "registerGaitAddUser")->click();
        });
        QTest::mouseClick(rowButton(table, 0, 8), Qt::LeftButton);
        QCOMPARE(title, QString("修改用户"));
        QVERIFY(codeLocked);
        // Column 4 is 身高(cm). After the modal closes, the row shows the new height without the
        // chooser being reopened.
        QCOMPARE(table->item(0, 4)->text(), QString("181"));
    }

    // The database starts empty. After the add dialog opened by pushButtonAdd saves, the list must
    // hold the one new row.
    void addFromTheListShowsTheNewSubject() {
        SubjectRecord record;
        GaitChoseUser dialog(&record);
        dialog.show();
        whenModal<GaitAddUser>([&](GaitAddUser* add) {
            type(add, {"N1", "新用户", "50", "160"});
            answerMessageBox(QMessageBox::Ok);
            child<QPushButton>(add, "registerGaitAddUser")->click();
        });
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonAdd"), Qt::LeftButton);
        auto* table = child<QTableWidget>(&dialog, "tableWidgetChoseUser");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 1)->text(), QString("新用户"));
    }
};

// QTEST_MAIN creates a full application object, which the widget tests need.
QTEST_MAIN(SubjectDialogsTest)
#include "subject_dialogs_test.moc"
