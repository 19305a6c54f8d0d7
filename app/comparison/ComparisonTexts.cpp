/*
 * Turns comparison results into the texts that pages and reports share. Names and units come from
 * kFigureNames and kComparisonFigures by the same index, and every number passes through number(),
 * whose decimals follow the unit. comparisonRowText and rombergRowTexts build a row's strings,
 * mdcSourceText sums up where the MDCs come from, and the measurement texts name a recording by
 * condition, start and file name.
 */
#include "ComparisonTexts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "RecordingCatalog.h"

namespace {

// Must stay in the order of kComparisonFigures, since both are read by the same index.
const char* const kFigureNames[kFigureCount] = {
    "平均速度",   "平均速度 AP",  "平均速度 ML",  "均方根距离",
    "总轨迹长度", "预测椭圆面积", "左足负荷占比", "右足负荷占比",
};

int decimalsOf(const char* unit) {
    if (std::strcmp(unit, "%") == 0) return 0;
    if (std::strcmp(unit, "mm²") == 0) return 1;
    return 2;
}

QString number(const Measure& value, int decimals, bool signedText) {
    if (!value) return QStringLiteral("—");
    // A value that rounds to zero shows neither sign.
    const double shown = std::abs(*value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : *value;
    const QString text = QString::number(shown, 'f', decimals);
    return signedText && shown > 0 ? "+" + text : text;
}

// The index of a Romberg figure among the comparison figures, for its name and decimals.
std::size_t comparisonIndexOf(const char* key) {
    for (std::size_t i = 0; i < kFigureCount; ++i)
        if (std::strcmp(kComparisonFigures[i].key, key) == 0) return i;
    // A key that is not among the comparison figures falls back to the first figure.
    return 0;
}

}  // namespace

QString comparisonFigureName(std::size_t figure) { return QString::fromUtf8(kFigureNames[figure]); }

QString comparisonFigureTitle(std::size_t figure) {
    return QString("%1 (%2)").arg(comparisonFigureName(figure),
                                  QString::fromUtf8(kComparisonFigures[figure].unit));
}

QString comparisonValueText(std::size_t figure, const Measure& value) {
    return number(value, decimalsOf(kComparisonFigures[figure].unit), false);
}

ComparisonRowText comparisonRowText(const FigureComparison& c) {
    // The figure's index is its offset in kComparisonFigures, so c.figure must point into that
    // array, as compareOne sets it.
    const std::size_t figure = std::size_t(c.figure - kComparisonFigures.data());
    const int decimals = decimalsOf(c.figure->unit);
    ComparisonRowText row;
    row.name = comparisonFigureTitle(figure);
    row.baseline = number(c.baselineMean, decimals, false);
    if (c.baselineSd) row.baseline += " ± " + number(c.baselineSd, decimals, false);
    row.followUp = number(c.followUp, decimals, false);
    row.change = number(c.change, decimals, true);
    // The percentage always has one decimal, whatever the figure's unit.
    row.changePercent = c.changePercent ? number(c.changePercent, 1, true) + " %" : "—";
    row.mdc95 = number(c.mdc95, decimals, false);
    row.exceeds = c.exceedsMdc.value_or(false);
    if (c.exceedsMdc)
        row.verdict = QString::fromUtf8(*c.exceedsMdc ? kExceedsMdcText : kWithinMdcText);
    else
        row.verdict = c.mdc95 ? QStringLiteral("—") : QString::fromUtf8(kNoMdcText);
    return row;
}

QString mdcSourceText(const std::vector<FigureComparison>& comparisons) {
    int trials = 0;
    bool own = false, table = false, none = false;
    for (const FigureComparison& c : comparisons) {
        own |= c.mdcSource == MdcSource::OwnTrials;
        table |= c.mdcSource == MdcSource::Table;
        none |= c.mdcSource == MdcSource::None;
        // Each figure's baseline has one slot per baseline recording, so this maximum is the
        // number of recordings.
        trials = std::max(trials, int(c.baseline.size()));
    }
    QStringList parts;
    if (own)
        parts
            << QString("自身 %1 次基线测量：MDC95 = 1.96 × √2 × SEM，SEM = 基线标准差").arg(trials);
    if (table) parts << "ConfigAnalysis.ini 的 [mdc] 表";
    if (none)
        parts << QString("%1：基线少于 %2 次且 [mdc] 表中没有该参数")
                     .arg(QString::fromUtf8(kNoMdcText))
                     .arg(kTrialsForOwnMdc);
    return "MDC 来源：" + parts.join("；");
}

QString measurementTimeText(const MeasurementRow& row) {
    // The first 16 characters of the start, with the ISO 'T' replaced by a space, keep the date,
    // hours and minutes and drop the seconds.
    return row.started.left(16).replace('T', ' ');
}

QString measurementText(const MeasurementRow& row) {
    return QString("%1 %2（%3）")
        .arg(measureModeText(row.mode), measurementTimeText(row), row.file.section('/', -1));
}

std::vector<RombergRowText> rombergRowTexts(const RombergOfDay& day) {
    std::vector<RombergRowText> rows;
    for (std::size_t i = 0; i < kRombergFigures.size(); ++i) {
        const std::size_t figure = comparisonIndexOf(kRombergFigures[i].key);
        rows.push_back(
            {comparisonFigureTitle(figure), comparisonValueText(figure, day.open.values[i]),
             comparisonValueText(figure, day.closed.values[i]), number(day.quotient[i], 2, false)});
    }
    return rows;
}
