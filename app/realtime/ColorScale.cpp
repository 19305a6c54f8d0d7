/*
 * Builds a pressure-to-colour map from an INI file and looks colours up in it. loadColorOfPressMap
 * fills every value 0..kHighestPressValue with an invalid colour and lays the file's keys over
 * them. It then carries each valid colour forward to the invalid entries above it. getColorOfPress
 * reads from that map and falls back to white.
 */
#include "ColorScale.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <cstdio>

#include "AppConstants.h"
#include "ColorText.h"

namespace {

const QColor kWhite(255, 255, 255);

}  // namespace

ColorOfPressMap loadProgramColorScale() {
    ColorOfPressMap map;
    loadColorOfPressMap(map, app::resourcePath("Config_Color.ini"));
    return map;
}

void loadColorOfPressMap(ColorOfPressMap& map, const QString& iniPath) {
    // The invalid placeholders mark which values the file leaves unset, so the fill pass below can
    // recognise them.
    map.clear();
    for (int value = 0; value <= kHighestPressValue; ++value) {
        map.insert(value, QColor());
    }
    // Prints the path being read to standard output each time a map is loaded.
    std::printf("loadColorOfPressMap() %s \r\n", iniPath.toUtf8().constData());

    QSettings settings(iniPath, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.beginGroup("colorOfPress");
    for (const QString& key : settings.childKeys()) {
        map.insert(key.toInt(), stringToColor(settings.value(key, "255,255,255")));
    }
    settings.endGroup();

    // Every value without a colour of its own takes the colour of the nearest key below it.
    QColor running = kWhite;
    // The pass starts at key 0 and walks up in key order. For example, with only keys 0 and 1000
    // in the file, values 1..999 take key 0's colour and values 1001..4096 take key 1000's.
    for (auto it = map.find(0); it != map.end() && it.key() <= kHighestPressValue; ++it) {
        if (it->isValid()) {
            running = *it;
        } else {
            *it = running;
        }
    }
}

void getColorOfPress(const ColorOfPressMap& map, int value, int& red, int& green, int& blue) {
    QColor color = kWhite;
    // Compared as unsigned, so negative values land above 4095 too.
    if (static_cast<unsigned int>(value) < static_cast<unsigned int>(kHighestPressValue)) {
        const auto it = map.constFind(value);
        if (it != map.constEnd() && it->isValid()) {
            color = *it;
        }
    }
    red = color.red();
    green = color.green();
    blue = color.blue();
}
