// tessaly-cli: looks into recorded data files and writes their reports without the program's
// window, records the plates on the network, and moves the subjects database.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>

#include "cli_commands.h"
#include "database_commands.h"
#include "record_command.h"
#include "report_command.h"

namespace {

// The command line without the program name, the command and --database URL.
bool commandArguments(QStringList& arguments) {
    arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return takeDatabaseOption(arguments, stderr);
}

// The command's name: the first argument that is not --database URL.
const char* commandName(int argc, char** argv) {
    int at = 1;
    while (at + 1 < argc && std::strcmp(argv[at], "--database") == 0) at += 2;
    return at < argc ? argv[at] : "";
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    if (std::strcmp(commandName(argc, argv), "report") == 0) {
        // Painting text needs the font database of a GUI application; no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        if (!commandArguments(arguments)) return kCliUsage;
        return runReportCommand(arguments.mid(1), stdout, stderr);
    }
    QCoreApplication application(argc, argv);
    if (!commandArguments(arguments)) return kCliUsage;
    const QString command = arguments.value(0);
    if (command == "record") {
        const int status = runRecordCommand(arguments.mid(1), stdout, stderr);
        std::fflush(stdout);
        return status;
    }
    if (command == "db") return databaseCommand(arguments.mid(1), stdout, stderr);
    return runCli(arguments, stdout, stderr);
}
