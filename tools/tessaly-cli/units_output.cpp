/*
 * Turns UnitFigures into JSON keys and readable lines. addUnitsJson adds the calibration at the
 * top, merges each foot's unit keys into the "static" entries already present, and adds the
 * body-weight check only when there is one. printUnits writes a source line, one line per foot,
 * and the check with its optional warning.
 */
#include "units_output.h"

#include <QJsonValue>

#include "CalibrationRecord.h"
#include "FigureFormat.h"

void addUnitsJson(QJsonObject& analysis, const UnitFigures& figures) {
    const PlateCalibration& calibration = figures.calibration.calibration;
    // An empty plate name becomes JSON null rather than an empty string.
    analysis["calibration"] = QJsonObject{
        {"plate", calibration.plate.isEmpty() ? QJsonValue() : QJsonValue(calibration.plate)},
        {"source", calibrationSourceName(calibration)},
        {"sha256", calibrationSha256(calibration)},
        {"inRecording", figures.calibration.fromRecording}};
    // QJsonObject lookups return copies, so each level is read, changed and written back; without
    // the writes the changes would be lost.
    QJsonObject statics = analysis["static"].toObject();
    const char* const names[] = {"left", "right"};
    for (FootSide side : kFootSides) {
        QJsonObject foot = statics[names[side]].toObject();
        const QJsonObject units = footUnitsJson(figures.statics.feet[side]);
        // insert replaces any key of the same name already in the foot's object.
        for (auto key = units.begin(); key != units.end(); ++key)
            foot.insert(key.key(), key.value());
        statics[names[side]] = foot;
    }
    analysis["static"] = statics;
    if (figures.bodyWeight) analysis["bodyWeightCheck"] = bodyWeightJson(*figures.bodyWeight);
}

void printUnits(const UnitFigures& figures, std::FILE* out) {
    const PlateCalibration& calibration = figures.calibration.calibration;
    // Names the plate, with " as recorded" when the calibration came from the recording; otherwise
    // the default calibration and the uncalibrated text.
    const QString source =
        calibration.calibrated()
            ? QString("plate %1's calibration%2")
                  .arg(calibration.plate, figures.calibration.fromRecording ? " as recorded" : "")
            : "the default calibration, " + units::uncalibratedText();
    std::fprintf(out, "in units (%s)\n", qPrintable(source));
    // "left " is padded to the width of "right" so the foot lines align.
    const char* names[] = {"left ", "right"};
    for (FootSide side : kFootSides) {
        const FootUnits& f = figures.statics.feet[side];
        // The body-weight share is shown only when the foot has a percentage.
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
    if (const auto& check = figures.bodyWeight) {
        std::fprintf(out, "  %s: measured %s, expected %s\n", qPrintable(bodyWeightText(*check)),
                     qPrintable(formatFigureWithUnit(check->measuredN, FigureUnit::Newton)),
                     qPrintable(formatFigureWithUnit(check->expectedN, FigureUnit::Newton)));
        const QString warning = bodyWeightWarning(*check);
        // The warning line appears only when the check produces one.
        if (!warning.isEmpty()) std::fprintf(out, "  %s\n", qPrintable(warning));
    }
}
