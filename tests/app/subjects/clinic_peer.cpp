// The other workstation of the clinic network test: a process with user folders of its own
// (the test sets XDG_DATA_HOME and XDG_CONFIG_HOME), whose Tessaly.ini names the shared server.
// It changes the database through the same code as the program and exits 0, or prints why not
// and exits 1.
//   clinic_peer add CODE NAME
//   clinic_peer set-weight CODE KG
//   clinic_peer add-row FILE CODE WORKSTATION
#include <QCoreApplication>
#include <cstdio>

#include "MeasurementTable.h"
#include "SubjectDatabase.h"

namespace {

int done(const QString& problem) {
    if (problem.isEmpty()) return 0;
    std::fprintf(stderr, "clinic_peer: %s\n", qPrintable(problem));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!activeDatabase().isServer()) return done("Tessaly.ini names no server");
    SubjectDatabase database("peer");
    if (const QString problem = database.open(); !problem.isEmpty()) return done(problem);
    const QString command = arguments.value(0);
    if (command == "add" && arguments.size() == 3)
        return done(database.insert(
            {arguments[1], arguments[2], "woman", "1985-03-04", "160", "50", "左侧", "无"}));
    if (command == "set-weight" && arguments.size() == 3) {
        const std::optional<StoredSubject> loaded = database.find(arguments[1]);
        if (!loaded) return done("no subject " + arguments[1]);
        StoredSubject changed = *loaded;
        changed.weight = arguments[2];
        return done(database.update(changed, *loaded));
    }
    if (command == "add-row" && arguments.size() == 4) {
        MeasurementRow row;
        row.file = arguments[1];
        row.subjectCode = arguments[2];
        row.workstation = arguments[3];
        row.started = "2026-12-10T09:00:00+08:00";
        row.durationSeconds = 30;
        row.frameRate = 100;
        row.frames = 3000;
        return done(MeasurementTable(database.connectionName()).store({row}));
    }
    return done("usage: clinic_peer add CODE NAME | set-weight CODE KG | add-row FILE CODE HOST");
}
