/*
 * Creates the connection and opens it, and returns it at once on success. On failure the message
 * is printed and flushed, then shown in a modal box. A server failure shows a warning and the
 * connection is returned anyway; a local file failure shows a critical error and ends the process.
 */
#include "openSubjectDatabase.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "AppConstants.h"

std::unique_ptr<SubjectDatabase> openSubjectDatabase(const QString& connectionName,
                                                     const DatabaseLocation& location) {
    auto database = std::make_unique<SubjectDatabase>(connectionName, location);
    const QString error = database->open();
    if (error.isEmpty()) return database;
    std::printf("%s\r\n", error.toLocal8Bit().constData());
    // Flushed so the message is written out before the modal box blocks.
    std::fflush(stdout);
    const bool server = location.isServer();
    QMessageBox box(server ? QMessageBox::Warning : QMessageBox::Critical, "Tessaly", error,
                    QMessageBox::Ok);
    box.setInformativeText(server ? "数据库服务器暂时不可达：用户列表可能为空，修改不会保存，"
                                    "服务器恢复后再试。"
                                  : "用户数据库无法使用，程序将退出。");
    box.setWindowIcon(QIcon(app::resourcePath("images/logo.ico")));
    box.button(QMessageBox::Ok)->setText("确定");
    box.exec();
    if (server) return database;
    std::exit(EXIT_FAILURE);
}
