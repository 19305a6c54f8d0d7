/*
 * Reads and writes the low-pass cut-off in an INI file through QSettings. Writing goes through
 * updateIniFile, and an empty result from that call counts as success.
 */
#include "LowpassSetting.h"

#include <QSettings>

#include "AppConstants.h"
#include "AtomicWrite.h"
#include "Posturography.h"

namespace {
const char* const kLowpassKey = "posturography/lowpassHz";
}  // namespace

QString analysisSettingsIniPath() { return app::applicationIniPath("ConfigAnalysis.ini"); }

double readLowpassSetting(const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    bool ok = false;
    const double hz = ini.value(kLowpassKey, kDefaultLowpassHz).toDouble(&ok);
    // The default also stands as the fallback in value(), so a missing key parses with ok set and
    // comes back unchanged. A value of 0 passes the check.
    return ok && hz >= 0 ? hz : kDefaultLowpassHz;
}

bool writeLowpassSetting(const QString& iniPath, double hz) {
    return updateIniFile(iniPath, [hz](QSettings& ini) { ini.setValue(kLowpassKey, hz); })
        .isEmpty();
}
