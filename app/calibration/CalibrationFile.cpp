/*
 * Reads and writes a pressure plate's calibration as an INI text file named after the plate's
 * serial. loadPlateCalibration parses the file with a small INI reader of its own and fills the
 * newtons-per-count factor, the tare note, the counts-to-kPa curve and the per-cell offset, gain
 * and noise maps. On any problem it falls back to a default calibration that carries only the
 * serial and a text naming the file and the problem. calibrationFileText writes the same layout
 * back. savePlateCalibration refuses to replace an existing file that cannot be read, and
 * otherwise writes through writeFileAtomically.
 */
#include "CalibrationFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

#include "AtomicWrite.h"
#include "PrivateFiles.h"

namespace {

constexpr int kSide = PressureMatrix::kRows;
// Calibration files hold a few tens of kilobytes; anything far larger is not one.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
// The maps are read and written in this order.
const char* const kMapGroups[] = {"offset", "gain", "noise"};

template <class Calibration>
auto& mapOf(Calibration& calibration, const QString& group) {
    if (group == "offset") return calibration.offset;
    if (group == "gain") return calibration.gain;
    return calibration.noise;
}

// Zero-padded to two digits: row 3 becomes "row03".
QString rowKey(int row) { return QString("row%1").arg(row, 2, 10, QChar('0')); }

// "group/key" -> value text of an INI file. Read here rather than through QSettings, whose
// cache could hand back a file's earlier contents after a rewrite within the same second.
using IniValues = QMap<QString, QString>;

// The values, or a text why the file is no INI file.
QString parseIni(const QByteArray& bytes, IniValues& values) {
    QString group;
    int number = 0;
    // Lines are split on '\n' only; the trimming removes the '\r' that CRLF files leave at each
    // line's end.
    for (const QByteArray& raw : bytes.split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        // A group line sets the prefix for all keys that follow it; keys before any group are
        // stored without a prefix.
        if (line.startsWith('[') && line.endsWith(']')) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf('=');
        // equals <= 0 catches both a missing '=' and an empty key such as "=5".
        if (equals <= 0) return QString("line %1 is neither [group] nor key=value").arg(number);
        const QString key = line.left(equals).trimmed();
        // A repeated key keeps its last value, since QMap::insert replaces.
        values.insert(group.isEmpty() ? key : group + "/" + key, line.mid(equals + 1).trimmed());
    }
    return {};
}

// The numbers of a value ("1.5" or "1.5, 2, 3"); false when one is not a number.
bool numbersOf(const QString& value, std::vector<double>& out) {
    out.clear();
    for (const QString& text : value.split(',')) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (!ok) return false;
        out.push_back(number);
    }
    return true;
}

QString readMap(const IniValues& ini, const QString& group, CellMap& map) {
    // A group absent from the file leaves its map empty without error; once any key of the group
    // appears, all kSide rows must be there with kSide numbers each.
    const bool present = std::any_of(ini.keyBegin(), ini.keyEnd(), [&](const QString& key) {
        return key.startsWith(group + "/");
    });
    std::vector<double> row;
    for (int r = 0; present && r < kSide; ++r) {
        const QString key = group + "/" + rowKey(r);
        if (!ini.contains(key) || !numbersOf(ini[key], row) || row.size() != std::size_t(kSide))
            return QString("[%1] %2 needs %3 numbers").arg(group, rowKey(r)).arg(kSide);
        // Rows are appended in order, so on an empty map cell (r, c) lands at index r * kSide + c.
        map.insert(map.end(), row.begin(), row.end());
    }
    return {};
}

// The calibration in the file, or a text why it is not one.
QString readFile(const QString& path, PlateCalibration& calibration) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    IniValues ini;
    const QString notIni = parseIni(file.readAll(), ini);
    if (!notIni.isEmpty()) return notIni;
    // newtonsPerCount is optional; when absent the calibration keeps the value it had.
    if (ini.contains("calibration/newtonsPerCount")) {
        bool ok = false;
        calibration.newtonsPerCount = ini["calibration/newtonsPerCount"].toDouble(&ok);
        if (!ok) return "newtonsPerCount is no number";
    }
    calibration.taredAt = ini.value("calibration/taredAt");
    // Either curve key demands both: a missing one reads as an empty value, which numbersOf
    // rejects, and counts[i] is paired with kpa[i].
    if (ini.contains("curve/counts") || ini.contains("curve/kpa")) {
        std::vector<double> counts, kpa;
        if (!numbersOf(ini.value("curve/counts"), counts) ||
            !numbersOf(ini.value("curve/kpa"), kpa) || counts.size() != kpa.size())
            return "[curve] needs as many numbers in kpa as in counts";
        for (std::size_t i = 0; i < counts.size(); ++i)
            calibration.curve.push_back({counts[i], kpa[i]});
    }
    for (const char* group : kMapGroups) {
        const QString problem = readMap(ini, group, mapOf(calibration, group));
        if (!problem.isEmpty()) return problem;
    }
    // Once parsed, calibrationProblem decides; an empty text means the calibration is usable.
    return calibrationProblem(calibration);
}

// Twelve significant digits, so the numbers read back as written to that precision.
QString numberText(double value) { return QString::number(value, 'g', 12); }

void appendNumbers(QByteArray& text, const char* key, const std::vector<double>& values,
                   std::size_t first, std::size_t count) {
    text += key;
    text += '=';
    for (std::size_t i = first; i < first + count; ++i) {
        if (i > first) text += ", ";
        text += numberText(values[i]).toLatin1();
    }
    text += '\n';
}

}  // namespace

QString calibrationFolder(const AppFolders& folders) { return folders.config + "/calibration"; }

QString plateCalibrationFolder() { return calibrationFolder(appFolders()); }

bool isPlateSerial(const QString& serial) {
    // Exactly eight hexadecimal digits, so the serial used as a file name can hold no path
    // separators.
    static const QRegularExpression pattern("^[0-9A-Fa-f]{8}$");
    return pattern.match(serial).hasMatch();
}

QString calibrationFilePath(const QString& folder, const QString& serial) {
    return folder + "/" + serial + ".ini";
}

PlateCalibration loadPlateCalibration(const QString& folder, const QString& serial) {
    PlateCalibration fallback;
    fallback.plate = serial;
    // A malformed serial or a missing file gives the fallback with an empty problem text.
    if (!isPlateSerial(serial)) return fallback;
    const QString path = calibrationFilePath(folder, serial);
    const QFileInfo file(path);
    if (!file.exists()) return fallback;
    PlateCalibration read;
    read.plate = serial;
    read.source = PlateCalibration::Source::File;
    QString problem;
    // Directories, unreadable files and files over 4 MiB are turned down before any reading.
    if (!file.isFile() || !file.isReadable() || file.size() > kLargestFile)
        problem = "it is no readable calibration file";
    else
        problem = readFile(path, read);
    if (problem.isEmpty()) return read;
    fallback.problem = QString("%1: %2").arg(path, problem);
    return fallback;
}

QByteArray calibrationFileText(const PlateCalibration& calibration) {
    QByteArray text = "[calibration]\n";
    text += "plate=" + calibration.plate.toLatin1() + '\n';
    text += "newtonsPerCount=" + numberText(calibration.newtonsPerCount).toLatin1() + '\n';
    // Written only when set; reading a file without it gives an empty value.
    if (!calibration.taredAt.isEmpty()) text += "taredAt=" + calibration.taredAt.toLatin1() + '\n';
    if (!calibration.curve.empty()) {
        std::vector<double> counts, kpa;
        for (const CurvePoint& point : calibration.curve) {
            counts.push_back(point.counts);
            kpa.push_back(point.kpa);
        }
        text += "\n[curve]\n";
        appendNumbers(text, "counts", counts, 0, counts.size());
        appendNumbers(text, "kpa", kpa, 0, kpa.size());
    }
    for (const char* group : kMapGroups) {
        const CellMap& map = mapOf(calibration, group);
        // An empty map leaves its group out, and reading such a file leaves that map empty; a
        // written map must hold kSide × kSide values, sliced into rows at r * kSide.
        if (map.empty()) continue;
        text += QByteArray("\n[") + group + "]\n";
        for (int r = 0; r < kSide; ++r)
            appendNumbers(text, rowKey(r).toLatin1().constData(), map, std::size_t(r) * kSide,
                          kSide);
    }
    return text;
}

QString savePlateCalibration(const QString& folder, const PlateCalibration& calibration) {
    if (!isPlateSerial(calibration.plate)) return "no plate serial to name the file after";
    const QString problem = calibrationProblem(calibration);
    if (!problem.isEmpty()) return problem;
    // The present file is loaded first: if one exists but is unreadable or invalid, its problem is
    // returned and the file stays untouched.
    const PlateCalibration present = loadPlateCalibration(folder, calibration.plate);
    if (!present.problem.isEmpty()) return present.problem + " (the file is kept as it is)";
    if (!createPrivateFolder(folder)) return "cannot create the folder " + folder;
    return writeFileAtomically(calibrationFilePath(folder, calibration.plate),
                               calibrationFileText(calibration));
}
