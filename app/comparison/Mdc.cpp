/*
 * Reads the clinic's MDC table from the ini's group "mdc" and turns a standard error of
 * measurement into an MDC95.
 */
#include "Mdc.h"

#include <QSettings>
#include <cmath>

#include "AppConstants.h"

QString mdcTableIniPath() { return app::applicationIniPath("ConfigAnalysis.ini"); }

MdcTable readMdcTable(const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup("mdc");
    MdcTable table;
    for (const QString& key : ini.childKeys()) {
        bool ok = false;
        const double value = ini.value(key).toString().trimmed().toDouble(&ok);
        // A value that is not a number, is infinite or is not above zero (for example "0") is
        // dropped, so a lookup of that key finds no MDC.
        if (ok && std::isfinite(value) && value > 0) table[key] = value;
    }
    return table;
}

// For example, sem 1.0 gives 1.96 · 1.4142 ≈ 2.77.
double mdc95FromSem(double sem) { return 1.96 * std::sqrt(2.0) * sem; }
