// Figures as the views and the report show them: fixed decimals by unit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FigureFormat.h"

// Each case pairs a value and unit with the exact text expected, and the number of decimals
// follows the unit. Millimetre, area, percent, newton and kilopascal get one decimal, cm/s and
// kilogram get two, and RawLoad gets none. For example, 49.95 as Percent rounds to "50.0", and
// 7201.63 as RawLoad rounds to "7202".
TEST(FigureFormat, DecimalsFitTheUnit) {
    const struct {
        double value;
        FigureUnit unit;
        const char* shown;
    } cases[] = {
        {72.0113, FigureUnit::Millimetre, "72.0"},
        {1234.56, FigureUnit::SquareMillimetre, "1234.6"},
        {0.978534, FigureUnit::CentimetrePerSecond, "0.98"},
        {3, FigureUnit::CentimetrePerSecond, "3.00"},
        {58.456, FigureUnit::Kilogram, "58.46"},
        {49.95, FigureUnit::Percent, "50.0"},
        {7201.63, FigureUnit::RawLoad, "7202"},
        {-1.26, FigureUnit::Millimetre, "-1.3"},
        {667.0449, FigureUnit::Newton, "667.0"},
        {123.456, FigureUnit::Kilopascal, "123.5"},
        {84.77, FigureUnit::SquareCentimetre, "84.8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFigure(c.value, c.unit).toStdString(), c.shown) << c.value;
}

// The symbol is joined with a single space, and RawLoad has no symbol, so "7202" carries no
// trailing space.
TEST(FigureFormat, WithUnitTheSymbolFollowsAfterASpace) {
    EXPECT_EQ(formatFigureWithUnit(667.04, FigureUnit::Newton), QString("667.0 N"));
    EXPECT_EQ(formatFigureWithUnit(84.77, FigureUnit::SquareCentimetre), QString("84.8 cm²"));
    EXPECT_EQ(formatFigureWithUnit(0.978, FigureUnit::CentimetrePerSecond), QString("0.98 cm/s"));
    EXPECT_EQ(formatFigureWithUnit(7201.6, FigureUnit::RawLoad), QString("7202"));
    EXPECT_EQ(formatFigureWithUnit(48.96, FigureUnit::BodyWeightPercent), QString("49.0 %BW"));
}

// This overload takes the decimal count directly. A negative value that rounds to zero loses its
// minus sign, so -0.004 at two decimals shows "0.00". A value that still rounds away from zero
// keeps it, so -0.06 at one decimal shows "-0.1".
TEST(FigureFormat, NoMinusOnAZeroAndNoNumberMadeUp) {
    EXPECT_EQ(formatFigure(-0.004, 2).toStdString(), "0.00");
    EXPECT_EQ(formatFigure(-0.0, 1).toStdString(), "0.0");
    EXPECT_EQ(formatFigure(-0.06, 1).toStdString(), "-0.1");
    // NaN and infinities come out as text rather than as a rounded number.
    EXPECT_EQ(formatFigure(std::nan(""), 1).toStdString(), "nan");
    EXPECT_EQ(formatFigure(-std::numeric_limits<double>::infinity(), 1).toStdString(), "-inf");
}
