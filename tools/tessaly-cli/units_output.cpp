#include "units_output.h"

#include <QJsonValue>

#include "CalibrationRecord.h"
#include "FigureFormat.h"
#include "SubjectDatabase.h"

void addUnitsJson(QJsonObject& analysis, const UnitsOutcome& outcome) {
    const PlateCalibration& calibration = outcome.calibration.calibration;
    analysis["calibration"] = QJsonObject{
        {"plate", calibration.plate.isEmpty() ? QJsonValue() : QJsonValue(calibration.plate)},
        {"source", calibrationSourceName(calibration)},
        {"sha256", calibrationSha256(calibration)},
        {"inRecording", outcome.calibration.fromRecording}};
    QJsonObject statics = analysis["static"].toObject();
    const char* const names[] = {"left", "right"};
    for (FootSide side : kFootSides) {
        QJsonObject foot = statics[names[side]].toObject();
        const QJsonObject units = footUnitsJson(outcome.units.feet[side]);
        for (auto key = units.begin(); key != units.end(); ++key)
            foot.insert(key.key(), key.value());
        statics[names[side]] = foot;
    }
    analysis["static"] = statics;
    if (outcome.bodyWeight) analysis["bodyWeightCheck"] = bodyWeightJson(*outcome.bodyWeight);
}

void printUnits(const UnitsOutcome& outcome, std::FILE* out) {
    const PlateCalibration& calibration = outcome.calibration.calibration;
    const QString source =
        calibration.calibrated()
            ? QString("plate %1's calibration%2")
                  .arg(calibration.plate, outcome.calibration.fromRecording ? " as recorded" : "")
            : "the default calibration, " + units::uncalibratedText();
    std::fprintf(out, "in units (%s)\n", qPrintable(source));
    const char* names[] = {"left ", "right"};
    for (FootSide side : kFootSides) {
        const FootUnits& f = outcome.units.feet[side];
        const QString share =
            f.bodyWeightPercent
                ? " (" + formatFigureWithUnit(*f.bodyWeightPercent, FigureUnit::Percent) +
                      " of body weight)"
                : QString();
        std::fprintf(
            out, "  %s foot: %s%s, peak %s, mean %s, contact %s\n", names[side],
            qPrintable(formatFigureWithUnit(f.forceN, FigureUnit::Newton)), qPrintable(share),
            qPrintable(formatFigureWithUnit(f.peakPressureKpa, FigureUnit::Kilopascal)),
            qPrintable(formatFigureWithUnit(f.meanPressureKpa, FigureUnit::Kilopascal)),
            qPrintable(formatFigureWithUnit(f.contactAreaCm2, FigureUnit::SquareCentimetre)));
    }
    if (const auto& check = outcome.bodyWeight) {
        std::fprintf(out, "  %s: measured %s, expected %s\n", qPrintable(bodyWeightText(*check)),
                     qPrintable(formatFigureWithUnit(check->measuredN, FigureUnit::Newton)),
                     qPrintable(formatFigureWithUnit(check->expectedN, FigureUnit::Newton)));
        const QString warning = bodyWeightWarning(*check);
        if (!warning.isEmpty()) std::fprintf(out, "  %s\n", qPrintable(warning));
    }
}

std::optional<double> storedSubjectWeightKg(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    SubjectDatabase database("tessaly-cli-weight");
    if (!database.openReadOnly().isEmpty()) return std::nullopt;
    const std::optional<StoredSubject> subject = database.find(code);
    if (!subject) return std::nullopt;
    bool ok = false;
    const double kg = subject->weight.toDouble(&ok);
    if (!ok || kg <= 0) return std::nullopt;
    return kg;
}
