// tessaly-cli: looks into recorded data files and writes their reports without the program's
// window, and records the plates on the network.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>

#include "cli_commands.h"
#include "record_command.h"
#include "report_command.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        // Painting text needs the font database of a GUI application; no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        QStringList arguments = QCoreApplication::arguments();
        arguments.erase(arguments.begin(), arguments.begin() + 2);
        return runReportCommand(arguments, stdout, stderr);
    }
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!arguments.isEmpty() && arguments[0] == "record") {
        arguments.removeFirst();
        const int status = runRecordCommand(arguments, stdout, stderr);
        std::fflush(stdout);
        return status;
    }
    return runCli(arguments, stdout, stderr);
}
