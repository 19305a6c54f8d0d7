// The data file browser with its loader, rename dialog and export, on its own: the views it
// hands recordings to are registered in the global state as the main window would.
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "AnimationRename.h"
#include "AppConstants.h"
#include "ColorScale.h"
#include "CsvExport.h"
#include "RecordingFormat.h"
#include "RecordingRegistration.h"
#include "RecordingRows.h"
#include "SubjectDatabase.h"
#include "ViewWiring.h"
#include "dataAnalysis.h"
#include "forcePlateDataFilesRecord.h"
#include "forcePlateStaticDataAnalysis.h"
#include "modal_dialogs.h"
#include "recording_fixtures.h"
#include "timeLine.h"

// The browser is built with the static and balance views, which are parented to tabs_, while the
// browser itself has no parent and is deleted in cleanupTestCase. The slots run in order on shared
// files: renamed.v2, moved_not and header_moved are made by earlier slots and used by later ones.
class BrowserTest : public QObject {
    Q_OBJECT
    QTemporaryDir workDir_;
    QString startDir_;
    // Four tabs so that tabIndex of a wanted tab lands on an existing index; opening a recording
    // must land on index 2.
    QTabWidget tabs_;
    ColorOfPressMap scale_;
    forcePlateStaticDataAnalysis* staticView_ = nullptr;
    dataAnalysis* balanceView_ = nullptr;
    timeLine* bar_ = nullptr;
    forcePlateDataFilesRecord* browser_ = nullptr;

    // Looked up again on each call, so any rebuilt tree is still found.
    QTreeWidget* tree() const { return browser_->findChild<QTreeWidget*>("treeWidget"); }
    static QString dataPath(const QString& name) { return app::dataDirectory() + name; }
    // The cache folder of the recording called name.
    static QString cachePath(const QString& name) { return app::cacheDirectory() + name; }
    // Makes the row showing name the current one; false when no row shows it.
    bool select(const QString& name) {
        for (int row = 0; row < tree()->topLevelItemCount(); ++row) {
            if (tree()->topLevelItem(row)->text(2) != name) continue;
            tree()->setCurrentItem(tree()->topLevelItem(row));
            return true;
        }
        return false;
    }
    // Sorted, so checks do not depend on the browser's row order.
    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < tree()->topLevelItemCount(); ++row)
            names << tree()->topLevelItem(row)->text(2);
        names.sort();
        return names;
    }
    // The names of the rows not filtered out, top to bottom.
    QStringList visibleNames() const {
        QStringList names;
        for (int row = 0; row < tree()->topLevelItemCount(); ++row)
            if (!tree()->topLevelItem(row)->isHidden()) names << tree()->topLevelItem(row)->text(2);
        return names;
    }
    // The two lines the row showing name draws.
    QStringList recordLines(const QString& name) const {
        // The two lines are stored on column 2 under kHeadlineRole and kDetailsRole.
        for (int row = 0; row < tree()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = tree()->topLevelItem(row);
            if (item->text(2) == name)
                return {item->data(2, kHeadlineRole).toString(),
                        item->data(2, kDetailsRole).toString()};
        }
        return {};
    }
    // Renames the current file through the dialog; returns the dialog's message, if any.
    QString renameTo(const QString& newName, bool confirm = true) {
        // Stays empty when the dialog shows no message, which callers take as a rename that went
        // through.
        QString problem;
        // The first lambda handles the modal dialog and the second opens it. A refused or
        // unconfirmed dialog is still visible after the label is read, so it is closed with cancle
        // to end the modal loop.
        answeringModal<AnimationRename>(
            [&](AnimationRename* dialog) {
                dialog->findChild<QLineEdit*>("LE_newFileName")->setText(newName);
                if (confirm) QMetaObject::invokeMethod(dialog, "confirm");
                problem = dialog->findChild<QLabel*>("legalCheckLabel")->text();
                if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "cancle");
            },
            [&] { browser_->onRenameAnimation(); });
        return problem;
    }

private slots:
    // Writes four recordings: three frames, one frame in a subfolder, two frames under a dotted
    // name, and a header with no frames. The working directory moves into workDir_ before anything
    // is written.
    void initTestCase() {
        scale_ = loadProgramColorScale();
        startDir_ = QDir::currentPath();
        QDir::setCurrent(workDir_.path());
        QVERIFY(writeFile(dataPath("20240131_094512345.raw"),
                          recordingBytes({blockFrame(1), blockFrame(2), blockFrame(3)})));
        QVERIFY(writeFile(dataPath("sub/in_folder.raw"), recordingBytes({blockFrame(1)})));
        QVERIFY(
            writeFile(dataPath("with.dot.raw"), recordingBytes({blockFrame(1), blockFrame(2)})));
        QVERIFY(writeFile(dataPath("header_only.raw"), headerBytes()));

        for (const char* title : {"实时", "静态", "平衡", "报告"}) tabs_.addTab(new QWidget, title);
        staticView_ = new forcePlateStaticDataAnalysis(scale_, &tabs_);
        balanceView_ = new dataAnalysis(scale_, &tabs_);
        bar_ = new timeLine(nullptr, nullptr, &tabs_);
        // Both views are handed to the browser, which passes opened recordings to them.
        browser_ = new forcePlateDataFilesRecord(staticView_, balanceView_);
        // Wired as the main window wires them.
        connectPlayback(*balanceView_, *bar_);
        // Each opening resets the timeline before the new recording's frames arrive.
        connect(browser_, &forcePlateDataFilesRecord::recordingOpening, bar_,
                &timeLine::resetTimeline);
        connect(browser_, &forcePlateDataFilesRecord::tabWanted, &tabs_,
                [this](MainTab tab) { tabs_.setCurrentIndex(tabIndex(tab)); });
    }

    void cleanupTestCase() {
        delete browser_;
        // Restored so that later code does not run inside the temporary folder.
        QDir::setCurrent(startDir_);
    }

    // The subfolder's recording is listed too. Column 0 numbers the rows 1, 2, … top to bottom.
    void listShowsEveryRecordingNumbered() {
        QCOMPARE(shownNames(),
                 (QStringList{"20240131_094512345", "header_only", "in_folder", "with.dot"}));
        for (int row = 0; row < tree()->topLevelItemCount(); ++row)
            QCOMPARE(tree()->topLevelItem(row)->text(0), QString::number(row + 1));
        QCOMPARE(browser_->listedPaths().size(), 4);
    }

    void openHandsTheRecordToBothViews_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("frames");
        QTest::newRow("top folder") << "20240131_094512345" << 3;
        QTest::newRow("subfolder") << "in_folder" << 1;
        QTest::newRow("name with a dot") << "with.dot" << 2;
    }
    void openHandsTheRecordToBothViews() {
        QFETCH(QString, name);
        QFETCH(int, frames);
        // Starts on tab 0, so landing on tab 2 shows that tabWanted was sent.
        tabs_.setCurrentIndex(0);
        QVERIFY(select(name));
        const SeenMessage message = messageDuring([&] { browser_->onOpenAnimation(); });
        QVERIFY2(!message.shown, qPrintable(message.text));
        QCOMPARE(balanceView_->frameCount(), frames);
        QCOMPARE(bar_->totalFrames(), frames);
        QCOMPARE(tabs_.currentIndex(), 2);
        // The cache folder is named after the recording's name without extension, subfolder or
        // not.
        const QString cache = cachePath(name);
        QCOMPARE(QString::fromStdString(browser_->cacheFolder()), cache);
        // Frames are drawn when shown: the one picture the views read is all that is written.
        QCOMPARE(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"analysis.jpg"});
        // Removed so the next data row starts from an empty cache.
        QDir(cache).removeRecursively();
        // After opening, the current row's name is shown in bold.
        QCOMPARE(tree()->currentItem()->font(2).bold(), true);
    }

    // A comment belongs to the recording it was written for: opening another empties both
    // comment boxes, so that no report carries it under the wrong measurement.
    void openingAnotherRecordingClearsTheComments() {
        // Fills both boxes after one opening and checks them after another.
        auto* staticComment = staticView_->findChild<QPlainTextEdit*>("plainTextEdit_Evaluation");
        auto* balanceComment = balanceView_->findChild<QPlainTextEdit*>("textEdit_Evaluation");
        QVERIFY(staticComment && balanceComment);
        QVERIFY(select("20240131_094512345"));
        QVERIFY(!messageDuring([&] { browser_->onOpenAnimation(); }).shown);
        staticComment->setPlainText("足弓偏低");
        balanceComment->setPlainText("站立平稳");
        QVERIFY(select("with.dot"));
        QVERIFY(!messageDuring([&] { browser_->onOpenAnimation(); }).shown);
        QCOMPARE(staticComment->toPlainText(), QString());
        QCOMPARE(balanceComment->toPlainText(), QString());
        // The balance view's own comment text is emptied as well.
        QCOMPARE(balanceView_->commentText(), QString());
    }

    // Both failures produce the title "提示" and a text of the full path followed by the row's
    // ending.
    void openFailuresAreTold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ending");
        QTest::newRow("header only") << "header_only"
                                     << "提示"
                                     << " 文件为空!";
        QTest::newRow("removed meanwhile") << "gone"
                                           << "提示"
                                           << " 打开失败!";
    }
    void openFailuresAreTold() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, ending);
        // gone.raw is listed and then deleted from disk, so the list holds a row for a file that
        // no longer exists.
        QVERIFY(writeFile(dataPath("gone.raw"), headerBytes()));
        browser_->onRefreshList();
        QFile::remove(dataPath("gone.raw"));
        const int framesBefore = balanceView_->frameCount();
        QVERIFY(select(name));
        const SeenMessage message = messageDuring([&] { browser_->onOpenAnimation(); });
        QVERIFY(message.shown);
        QCOMPARE(message.title, title);
        QCOMPARE(message.text, dataPath(name + ".raw") + ending);
        // A failed opening keeps the frames the balance view already had.
        QCOMPARE(balanceView_->frameCount(), framesBefore);
        // Refreshing again drops the row of the deleted file.
        browser_->onRefreshList();
    }

    // Refuses an unchanged name, a name already taken and an empty name, and a cancel changes
    // nothing. An accepted rename also moves the recording's .csv beside it.
    void renameCarriesCompanionsAndRefuses() {
        QVERIFY(writeFile(dataPath("with.dot.csv"), "csv"));
        QVERIFY(select("with.dot"));
        // Renaming to the file's own name is refused as an existing file.
        QCOMPARE(renameTo("with.dot"), QString("当前文件夹下已存在同名文件"));  // unchanged
        QVERIFY(select("with.dot"));
        QCOMPARE(renameTo("header_only"), QString("当前文件夹下已存在同名文件"));
        QVERIFY(select("with.dot"));
        QCOMPARE(renameTo(""), QString("文件名不能为空"));
        QVERIFY(select("with.dot"));
        renameTo("never", false);  // cancelled
        QVERIFY(QFileInfo::exists(dataPath("with.dot.raw")));
        QVERIFY(select("with.dot"));
        // The ".v2" stays part of the name and is not read as an extension; the .csv follows as
        // renamed.v2.csv.
        QCOMPARE(renameTo("renamed.v2"), QString());
        QVERIFY(QFileInfo::exists(dataPath("renamed.v2.raw")));
        QVERIFY(QFileInfo::exists(dataPath("renamed.v2.csv")));
        QVERIFY(!QFileInfo::exists(dataPath("with.dot.raw")));
        QVERIFY(shownNames().contains("renamed.v2"));

        QVERIFY(select("in_folder"));
        // The renamed file stays in its subfolder.
        QCOMPARE(renameTo("moved_not"), QString());
        QVERIFY(QFileInfo::exists(dataPath("sub/moved_not.raw")));
    }

    // The dialog proposes the recording's path with ".csv". Three frames give four newlines, one
    // ending the header and one ending each frame.
    void exportWritesTheChosenFile() {
        QVERIFY(select("20240131_094512345"));
        const QString out = QDir(workDir_.path()).absoluteFilePath("out.csv");
        QString proposed;
        SeenMessage message;
        answeringModal<QFileDialog>(
            [&](QFileDialog* dialog) {
                // Read before the name is replaced, so this is what the browser proposed.
                proposed = dialog->selectedFiles().value(0);
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(out);
                QMetaObject::invokeMethod(dialog, "accept");
            },
            // The completion message opens once the file dialog has gone.
            [&] { message = messageDuring([&] { browser_->onExportDataToCSV(); }); });
        QCOMPARE(proposed, dataPath("20240131_094512345.csv"));
        QVERIFY(message.shown);
        QCOMPARE(message.text, "导出完成，存储至 " + out);
        const QByteArray csv = readFile(out);
        QVERIFY(csv.startsWith(csvHeaderLine()));
        QCOMPARE(csv.count('\n'), 4);
    }

    // The second file type writes pressures in kPa through the recording's calibration (here
    // the default, which the message names).
    void exportInKilopascalsWhenChosen() {
        QVERIFY(select("20240131_094512345"));
        const QString out = QDir(workDir_.path()).absoluteFilePath("kpa.csv");
        SeenMessage message;
        answeringModal<QFileDialog>(
            [&](QFileDialog* dialog) {
                // Index 1 is the second file type.
                dialog->selectNameFilter(dialog->nameFilters().value(1));
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(out);
                QMetaObject::invokeMethod(dialog, "accept");
            },
            [&] { message = messageDuring([&] { browser_->onExportDataToCSV(); }); });
        QVERIFY2(message.text.contains("kPa") && message.text.contains("未标定"),
                 qPrintable(message.text));
        // lines[0] is the header. In lines[1], the first frame, cell 1 + 10 × 50 + 10 = 511 is
        // R11_C11. 1020 × 9.80665 / 10240 ≈ 0.97683, and / 49 ≈ 0.019935, which is 19.94 kPa at
        // two decimals.
        const QList<QByteArray> lines = readFile(out).split('\n');
        QCOMPARE(lines[0] + '\n', csvHeaderLine());
        // Row 10, column 10 (R11_C11) reads 1020 counts: 1020 * 9.80665 / 10240 / 49 mm² kPa.
        QCOMPARE(lines[1].split(',').value(1 + 10 * 50 + 10), QByteArray("19.94"));
    }

    // The recording goes with its side file; the other recordings keep theirs.
    void deleteAsksThenRemovesOnlyThatFile() {
        // Both recordings get side files, so the test can show that only the deleted one's goes.
        QVERIFY(writeFile(recordingSidePath(dataPath("sub/moved_not.raw")), "{}"));
        QVERIFY(writeFile(recordingSidePath(dataPath("renamed.v2.raw")), "{}"));
        QVERIFY(select("moved_not"));
        // Answers the confirmation with the given button and returns the question it asked.
        const auto deleteAnswering = [this](QMessageBox::StandardButton answer) {
            QString asked;
            answeringModal<QMessageBox>(
                [&](QMessageBox* box) {
                    asked = box->text();
                    box->button(answer)->click();
                },
                [&] { browser_->onDeleteAnimat(); });
            return asked;
        };
        // The question names the file; "No" keeps the file, its side file and its row.
        QVERIFY(deleteAnswering(QMessageBox::No).contains("moved_not.raw"));
        QVERIFY(QFileInfo::exists(dataPath("sub/moved_not.raw")));
        QVERIFY(QFileInfo::exists(recordingSidePath(dataPath("sub/moved_not.raw"))));
        QVERIFY(shownNames().contains("moved_not"));

        QVERIFY(!deleteAnswering(QMessageBox::Yes).isEmpty());
        QVERIFY(!QFileInfo::exists(dataPath("sub/moved_not.raw")));
        QVERIFY(!QFileInfo::exists(recordingSidePath(dataPath("sub/moved_not.raw"))));
        QVERIFY(QFileInfo::exists(recordingSidePath(dataPath("renamed.v2.raw"))));
        QVERIFY(!shownNames().contains("moved_not"));
        QVERIFY(shownNames().contains("renamed.v2"));
        // With no current row, deleting asks nothing and removes nothing: three rows remain,
        // 20240131_094512345, header_only and renamed.v2.
        tree()->setCurrentItem(nullptr);
        browser_->onDeleteAnimat();  // nothing current: nothing happens
        QCOMPARE(tree()->topLevelItemCount(), 3);
    }

    // The cache folder goes with its recording: an open recording's too, whose views then
    // read their picture from the new folder.
    void renameAndDeleteTakeTheCacheFolder() {
        // Opening renamed.v2 writes its cache. header_only gets a cache written by hand, to show
        // that a cache moves whether or not its recording is open.
        QVERIFY(select("renamed.v2"));
        QVERIFY(!messageDuring([&] { browser_->onOpenAnimation(); }).shown);
        QVERIFY(QFileInfo::exists(cachePath("renamed.v2/analysis.jpg")));
        QVERIFY(writeFile(cachePath("header_only/analysis.jpg"), "not open"));

        QVERIFY(select("renamed.v2"));
        QCOMPARE(renameTo("renamed.v3"), QString());
        QVERIFY(!QFileInfo::exists(cachePath("renamed.v2")));
        QVERIFY(QFileInfo::exists(cachePath("renamed.v3/analysis.jpg")));
        // The open recording's cache folder follows the rename, so its views read from the new
        // folder.
        QCOMPARE(QString::fromStdString(browser_->cacheFolder()), cachePath("renamed.v3"));
        QVERIFY(select("header_only"));
        QCOMPARE(renameTo("header_moved"), QString());
        QCOMPARE(readFile(cachePath("header_moved/analysis.jpg")), QByteArray("not open"));
        QVERIFY(!QFileInfo::exists(cachePath("header_only")));
        QVERIFY(select("header_moved"));
        renameTo("never", false);  // cancelled: nothing moves
        QVERIFY(QFileInfo::exists(cachePath("header_moved")));

        // Selects the named row and answers the delete confirmation with the given button.
        const auto deleteAnswering = [this](const QString& name,
                                            QMessageBox::StandardButton answer) {
            QVERIFY(select(name));
            answeringModal<QMessageBox>([&](QMessageBox* box) { box->button(answer)->click(); },
                                        [&] { browser_->onDeleteAnimat(); });
        };
        deleteAnswering("header_moved", QMessageBox::No);
        QVERIFY(QFileInfo::exists(cachePath("header_moved")));
        // A confirmed deletion removes both the row and the cache folder.
        for (const char* name : {"renamed.v3", "header_moved"}) {
            deleteAnswering(name, QMessageBox::Yes);
            QVERIFY(!shownNames().contains(name));
            QVERIFY2(!QFileInfo::exists(cachePath(name)), qPrintable(name));
        }
    }

    // Each recording shows its record, "未关联" without one; such a file can be assigned; the
    // rows follow renaming and deleting; "仅当前用户" and the search pick rows.
    void recordsAreShownFilteredAndAssigned() {
        // The second file's name holds P001 and is assigned below. The first carries the tag P002
        // but stays without a row until assigned through the dialog.
        const QString tagged = dataPath("20250301_090000000P001.raw");
        const QString untagged = dataPath("20250302_090000000.raw");
        // Its tag names a subject, but a tag is no row: it is not linked until assigned.
        QVERIFY(writeFile(untagged, recordingBytes({blockFrame(1)}, 0, "P002")));
        QVERIFY(writeFile(tagged, recordingBytes({blockFrame(1), blockFrame(2)}, 1, "P001")));
        {
            // The block closes the database before the store and the browser read it.
            SubjectDatabase db("browser-test", app::subjectDatabase());
            QCOMPARE(db.open(), QString());
            QCOMPARE(db.insert({"P001", "张三", "man", "1980-01-01", "180", "80", "无", "无"}),
                     QString());
            QCOMPARE(db.insert({"P002", "李四", "woman", "1990-01-01", "165", "55", "无", "无"}),
                     QString());
        }
        const MeasurementStore store = programMeasurementStore();
        // Only the tagged file gets a row here, so the other shows "未关联" despite its tag.
        QCOMPARE(assignRecording(tagged, "P001", store), QString());
        browser_->onRefreshList();
        const QStringList record = recordLines("20250301_090000000P001");
        QCOMPARE(record.value(0), QString("P001 张三 · 闭眼"));
        QVERIFY2(record.value(1).endsWith(" · 0.0 s · 丢帧 0"), qPrintable(record.value(1)));
        QCOMPARE(recordLines("20250302_090000000"), (QStringList{"未关联", "20250302_090000000"}));

        auto* onlyCurrent = browser_->findChild<QCheckBox*>("checkBoxCurrentSubject");
        auto* search = browser_->findChild<QLineEdit*>("lineEditSearch");
        // With "仅当前用户" checked, only the current subject's rows stay visible, and they are
        // renumbered from 1.
        browser_->setCurrentSubjectCode("P001");
        onlyCurrent->setChecked(true);
        QCOMPARE(visibleNames(), QStringList{"20250301_090000000P001"});
        QCOMPARE(tree()->findItems("20250301_090000000P001", Qt::MatchExactly, 2)[0]->text(0),
                 QString("1"));
        // P002 has no row yet, since a tag is not a row, so nothing stays visible.
        browser_->setCurrentSubjectCode("P002");
        QVERIFY(visibleNames().isEmpty());
        onlyCurrent->setChecked(false);
        // The search matches the subject's name, the code in any case, the condition text, the
        // unassigned text and part of the file name. Empty text shows every row.
        const struct {
            const char* text;
            bool tagged, untagged;
        } searches[] = {{"张三", true, false},     {"p001", true, false},
                        {"闭眼", true, false},     {"未关联", false, true},
                        {"20250302", false, true}, {"nobody", false, false},
                        {"", true, true}};
        for (const auto& c : searches) {
            search->setText(c.text);
            QCOMPARE(visibleNames().contains("20250301_090000000P001"), c.tagged);
            QCOMPARE(visibleNames().contains("20250302_090000000"), c.untagged);
        }

        QVERIFY(select("20250302_090000000"));
        QString offered;
        // answeringModal reports true here, where the dialog opens, and false for the second call
        // below, where the recording already has a row.
        QVERIFY(answeringModal<QInputDialog>(
            [&](QInputDialog* dialog) {
                offered = dialog->textValue();
                QMetaObject::invokeMethod(dialog, "accept");
            },
            [&] { browser_->onAssignSubject(); }));
        // The subject named by the recording's tag is the first offered.
        QCOMPARE(offered, QString("P002  李四"));  // the subject its tag names comes first
        QCOMPARE(measurementOf(untagged, store)->subjectCode, QString("P002"));
        QCOMPARE(recordLines("20250302_090000000").value(0), QString("P002 李四 · 睁眼"));
        // A recording with a row is never reassigned here.
        QVERIFY(select("20250302_090000000"));
        QVERIFY(!answeringModal<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); },
                                              [&] { browser_->onAssignSubject(); }));

        // Renaming moves the row to the new path, and deleting removes it while the other
        // recording's row stays.
        QVERIFY(select("20250301_090000000P001"));
        QCOMPARE(renameTo("baseline_P001"), QString());
        QVERIFY(!measurementOf(tagged, store));
        QCOMPARE(measurementOf(dataPath("baseline_P001.raw"), store)->subjectCode, QString("P001"));
        QCOMPARE(recordLines("baseline_P001").value(0), QString("P001 张三 · 闭眼"));
        QVERIFY(select("baseline_P001"));
        answeringModal<QMessageBox>(
            [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); },
            [&] { browser_->onDeleteAnimat(); });
        QVERIFY(!QFileInfo::exists(dataPath("baseline_P001.raw")));
        QVERIFY(!measurementOf(dataPath("baseline_P001.raw"), store));
        QVERIFY(measurementOf(untagged, store));
    }

    // Only checks that the browser is exposed, then saves a 300 × 400 grab to the temp folder to
    // look at.
    void looksRight() {
        browser_->resize(300, 400);
        browser_->show();
        QVERIFY(QTest::qWaitForWindowExposed(browser_));
        browser_->grab().save(QDir::tempPath() + "/tessaly_browser.png");
    }
};

// QTEST_MAIN, because the browser and the views are widgets.
QTEST_MAIN(BrowserTest)
#include "browser_test.moc"
