/*
 * Decides at start-up which subjects database the program works on. A local file setting is handed
 * back untouched. A server setting is tried through a short-lived SubjectDatabase, with at most
 * one password prompt. Any failure, including a setting already found unusable, is printed to
 * stdout and then shown in a warning box. The user's choice there gives the read-only server
 * copy's location, offered only when that copy file exists, or nothing, which the caller takes as
 * quitting.
 */
#include "DatabaseStartup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "ActiveDatabase.h"
#include "AppConstants.h"
#include "SubjectDatabase.h"

namespace {

// Connects (and migrates); an empty text or why not. Asks once for a password when the server
// wants one.
QString connectToServer(DatabaseLocation& location, QWidget* parent) {
    // The loop runs at most twice: asked is false on the first pass and true on the second, so a
    // second refusal is returned instead of prompting again.
    for (bool asked = false;; asked = true) {
        QString problem;
        {
            // The probe is destroyed at the end of this block, before any retry and before the
            // caller uses the location.
            SubjectDatabase probe("start-up", location);
            problem = probe.open();
        }
        // Only a password refusal on the first try leads to the prompt; success, any other
        // problem, or a refusal after a typed password is returned as it is.
        if (problem.isEmpty() || asked || !isPasswordRefusal(problem)) return problem;
        bool typed = false;
        // The password goes into the caller's location, so it travels with the location that is
        // returned.
        location.password = QInputDialog::getText(
            parent, "数据库密码", QString("数据库服务器 %1 的密码：").arg(location.displayName()),
            QLineEdit::Password, QString(), &typed);
        // Cancelling the prompt returns the refusal, which the caller reports like any other
        // failure.
        if (!typed) return problem;
    }
}

}  // namespace

std::optional<DatabaseLocation> connectDatabaseAtStart(QWidget* parent) {
    DatabaseLocation location = databaseOfSetting(app::applicationIniPath(kProgramIni));
    if (!location.isServer()) return location;
    const QString problem =
        location.unusable.isEmpty() ? connectToServer(location, parent) : location.unusable;
    if (problem.isEmpty()) return location;
    std::printf("%s\r\n", problem.toLocal8Bit().constData());
    std::fflush(stdout);

    const QFileInfo copy(serverCopyPath());
    QMessageBox box(QMessageBox::Warning, "Tessaly",
                    QString("无法连接数据库服务器 %1。").arg(location.displayName()),
                    QMessageBox::NoButton, parent);
    QString choices = copy.isFile()
                          ? QString("可以只读打开上次的本地副本（%1），或退出程序。")
                                .arg(QLocale().toString(copy.lastModified(), "yyyy-MM-dd HH:mm"))
                          : QString("本机还没有本地副本，程序将退出。");
    box.setInformativeText(problem + "\n\n" + choices +
                           "\n用户资料不会另存在本机文件中；服务器恢复后请重新启动程序。");
    box.setWindowIcon(QIcon(app::resourcePath("images/logo.ico")));
    QPushButton* readOnly =
        copy.isFile() ? box.addButton("只读打开本地副本", QMessageBox::AcceptRole) : nullptr;
    QPushButton* quit = box.addButton("退出", QMessageBox::RejectRole);
    box.setDefaultButton(readOnly ? readOnly : quit);
    box.exec();
    // Any outcome other than pressing the read-only button returns nothing.
    if (readOnly && box.clickedButton() == readOnly) return serverCopyLocation();
    return std::nullopt;
}
