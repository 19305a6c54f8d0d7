/*
 * Reads and writes the three static-analysis drawing colours in an INI file, each stored as colour
 * text under its own key. readAnalysisColors runs each of the three settings through
 * readAnalysisColor, which falls back on the given default whenever the stored text does not give
 * a valid colour. writeAnalysisColor changes one key through updateIniFile.
 */
#include "AnalysisColors.h"

#include <QSettings>

#include "AppConstants.h"
#include "AtomicWrite.h"
#include "ColorText.h"

const AnalysisColorSetting kEightAreaLineColor{"colorSettings/eightAreaLine", QColor(255, 0, 0)};
const AnalysisColorSetting kLeftFootPercentColor{"colorSettings/leftFootPercent",
                                                 QColor(105, 148, 205)};
const AnalysisColorSetting kRightFootPercentColor{"colorSettings/rightFootPercent",
                                                  QColor(246, 209, 113)};

QString analysisColorsIniPath() { return app::applicationIniPath("ConfigColor.ini"); }

QColor readAnalysisColor(const QString& iniPath, const QString& key, const QColor& fallback) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    // A missing key is read as the fallback's own text. Text that stringToColor cannot turn into a
    // colour gives an invalid QColor, which the next line replaces by fallback.
    const QColor color = stringToColor(ini.value(key, colorToString(fallback)));
    return color.isValid() ? color : fallback;
}

AnalysisColors readAnalysisColors(const QString& iniPath) {
    const auto read = [&iniPath](const AnalysisColorSetting& setting) {
        return readAnalysisColor(iniPath, setting.key, setting.defaultColor);
    };
    // The order matches the fields of AnalysisColors: zone line, left foot, right foot.
    return {read(kEightAreaLineColor), read(kLeftFootPercentColor), read(kRightFootPercentColor)};
}

bool writeAnalysisColor(const QString& iniPath, const QString& key, const QColor& color) {
    // updateIniFile's result is empty on success, so any text it returns makes this false.
    return updateIniFile(iniPath, [&](QSettings& ini) { ini.setValue(key, colorToString(color)); })
        .isEmpty();
}
