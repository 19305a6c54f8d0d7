/*
 * Picks a number of decimals for each unit and formats values with it, with or without the unit's
 * symbol. Both the unit overload of formatFigure and formatFigureWithUnit go through
 * figureDecimals and then the decimals overload.
 */
#include "FigureFormat.h"

#include <algorithm>
#include <cmath>

int figureDecimals(FigureUnit unit) {
    switch (unit) {
        case FigureUnit::CentimetrePerSecond:
        case FigureUnit::Kilogram:
            return 2;
        case FigureUnit::RawLoad:
            return 0;
        case FigureUnit::Millimetre:
        case FigureUnit::SquareMillimetre:
        case FigureUnit::Percent:
        case FigureUnit::Newton:
        case FigureUnit::Kilopascal:
        case FigureUnit::SquareCentimetre:
        case FigureUnit::BodyWeightPercent:
            break;
    }
    // Every unit that the switch lists without a return gets one decimal here.
    return 1;
}

QString formatFigure(double value, int decimals) {
    const QString text = QString::number(value, 'f', decimals);
    // NaN and infinity are returned just as QString::number prints them, with no sign check.
    if (!std::isfinite(value)) return text;
    // Zero is judged on the printed text, not on the value. For example, -0.04 with one decimal
    // prints "-0.0", which has no digit 1..9, so the minus sign is dropped and it shows as "0.0".
    const bool roundsToZero = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    });
    return roundsToZero && text.startsWith('-') ? text.mid(1) : text;
}

QString formatFigure(double value, FigureUnit unit) {
    return formatFigure(value, figureDecimals(unit));
}

QString formatFigureWithUnit(double value, FigureUnit unit) {
    const char* symbol = "";
    switch (unit) {
        case FigureUnit::Millimetre:
            symbol = "mm";
            break;
        case FigureUnit::SquareMillimetre:
            symbol = "mm²";
            break;
        case FigureUnit::CentimetrePerSecond:
            symbol = "cm/s";
            break;
        case FigureUnit::Kilogram:
            symbol = "kg";
            break;
        case FigureUnit::Percent:
            symbol = "%";
            break;
        case FigureUnit::RawLoad:
            // Raw loads return before the space is appended, so they get no trailing blank.
            return formatFigure(value, unit);
        case FigureUnit::Newton:
            symbol = "N";
            break;
        case FigureUnit::Kilopascal:
            symbol = "kPa";
            break;
        case FigureUnit::SquareCentimetre:
            symbol = "cm²";
            break;
        case FigureUnit::BodyWeightPercent:
            symbol = "%BW";
            break;
    }
    return formatFigure(value, unit) + " " + QString::fromUtf8(symbol);
}
