/*
 * Turns a PlateCalibration into the side-file JSON and back. conversionJson builds the part that
 * converts counts; calibrationSha256 hashes its compact text, and calibrationJson adds plate,
 * source and that digest. calibrationFromJson checks the shape, then calibrationProblem, then
 * recomputes the digest over what it read and compares it with the stored one, so a record whose
 * law or maps were altered is refused.
 */
#include "CalibrationRecord.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonArray mapJson(const CellMap& map) {
    QJsonArray values;
    for (double v : map) values.append(v);
    return values;
}

// An absent key gives an empty map and succeeds, since a plate may have no maps; anything else
// must be an array holding only numbers. The map is cleared first, so a failure leaves it partly
// filled.
bool mapFromJson(const QJsonValue& json, CellMap& map) {
    map.clear();
    if (json.isUndefined()) return true;
    if (!json.isArray()) return false;
    for (const QJsonValue& v : json.toArray()) {
        if (!v.isDouble()) return false;
        map.push_back(v.toDouble());
    }
    return true;
}

// The law and the maps: what the digest covers.
QJsonObject conversionJson(const PlateCalibration& calibration) {
    QJsonObject json;
    // The curve replaces the factor, so only one of the two is written; noise, taredAt, plate and
    // source are left out, so they never change the digest.
    if (calibration.curve.empty()) {
        json["newtonsPerCount"] = calibration.newtonsPerCount;
    } else {
        QJsonArray curve;
        for (const CurvePoint& point : calibration.curve)
            curve.append(QJsonArray{point.counts, point.kpa});
        json["curve"] = curve;
    }
    if (!calibration.offset.empty()) json["offset"] = mapJson(calibration.offset);
    if (!calibration.gain.empty()) json["gain"] = mapJson(calibration.gain);
    return json;
}

}  // namespace

QString calibrationSourceName(const PlateCalibration& calibration) {
    return calibration.calibrated() ? "file" : "default";
}

QString calibrationSha256(const PlateCalibration& calibration) {
    const QByteArray canonical =
        QJsonDocument(conversionJson(calibration)).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex());
}

QJsonObject calibrationJson(const PlateCalibration& calibration) {
    QJsonObject json = conversionJson(calibration);
    json["plate"] = calibration.plate;
    json["source"] = calibrationSourceName(calibration);
    json["sha256"] = calibrationSha256(calibration);
    return json;
}

QString calibrationFromJson(const QJsonObject& json, PlateCalibration& calibration) {
    // Read into a local copy: calibration is assigned only at the end, so on any refusal the
    // caller's value is unchanged. A source other than "file" reads as Default.
    PlateCalibration read;
    read.plate = json["plate"].toString();
    read.source = json["source"].toString() == "file" ? PlateCalibration::Source::File
                                                      : PlateCalibration::Source::Default;
    if (json.contains("curve")) {
        for (const QJsonValue& point : json["curve"].toArray()) {
            const QJsonArray pair = point.toArray();
            if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
                return "its curve is no list of [counts, kPa] pairs";
            read.curve.push_back({pair[0].toDouble(), pair[1].toDouble()});
        }
        if (read.curve.empty()) return "its curve is empty";
    } else if (json["newtonsPerCount"].isDouble()) {
        read.newtonsPerCount = json["newtonsPerCount"].toDouble();
    } else {
        return "it holds neither a factor nor a curve";
    }
    if (!mapFromJson(json["offset"], read.offset) || !mapFromJson(json["gain"], read.gain))
        return "its offset or gain map is no list of numbers";
    const QString problem = calibrationProblem(read);
    if (!problem.isEmpty()) return problem;
    if (calibrationSha256(read) != json["sha256"].toString())
        return "its SHA-256 does not match its contents";
    calibration = read;
    return {};
}
