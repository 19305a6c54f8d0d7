// What the program's pages and the reports write of a comparison: the figures' Chinese names
// and units, their values with decimals that fit the unit, each row of a follow-up against its
// baseline with the verdict on the minimal detectable change, and the Romberg quotients with
// the recordings they come from. One place, so that a page and its report say the same.
#pragma once

#include <QString>
#include <vector>

#include "Comparison.h"
#include "SubjectHistory.h"

// "平均速度", "平均速度 AP", "平均速度 ML", "均方根距离", "总轨迹长度", "预测椭圆面积",
// "左足负荷占比", "右足负荷占比", in kComparisonFigures' order.
QString comparisonFigureName(std::size_t figure);
// The name with its unit: "平均速度 (mm/s)".
QString comparisonFigureTitle(std::size_t figure);
// The value with the figure's decimals (two for mm and mm/s, one for mm², none for %), without
// the unit; "—" for nothing.
QString comparisonValueText(std::size_t figure, const Measure& value);

// "超出 MDC", "未超出", "MDC 不可用".
constexpr const char* kExceedsMdcText = "超出 MDC";
constexpr const char* kWithinMdcText = "未超出";
constexpr const char* kNoMdcText = "MDC 不可用";

struct ComparisonRowText {
    QString name;      // with its unit
    QString baseline;  // "12.00 ± 2.00" (the mean alone from one trial)
    QString followUp;
    QString change;         // signed: "+1.25"
    QString changePercent;  // "+10.4 %"
    QString mdc95;
    QString verdict;  // kExceedsMdcText, kWithinMdcText, kNoMdcText, or "—" without a change
    bool exceeds = false;
};
ComparisonRowText comparisonRowText(const FigureComparison& comparison);

// Where the MDC of the rows comes from: "MDC：自身 3 次基线测量（SEM = 基线标准差）",
// "MDC：ConfigAnalysis.ini [mdc] 表", both, or why there is none.
QString mdcSourceText(const std::vector<FigureComparison>& comparisons);

// "2026-03-02 09:05": a measurement's start as the clinician reads it.
QString measurementTimeText(const MeasurementRow& row);
// "睁眼 2026-03-02 09:00（20260302_090000P001.raw）".
QString measurementText(const MeasurementRow& row);

// The Romberg quotients of a day: per figure its name, both values and closed / open.
struct RombergRowText {
    QString name;  // with its unit
    QString open;
    QString closed;
    QString quotient;  // two decimals, "—" without one
};
std::vector<RombergRowText> rombergRowTexts(const RombergOfDay& day);
