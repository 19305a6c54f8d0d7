// The comparison of a follow-up with its baseline and the minimal detectable change, with
// values worked out by hand; the MDC table from its INI; the Romberg pairs of a subject's days.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "Comparison.h"
#include "Romberg.h"

namespace {

constexpr std::size_t kMvelo = 0;  // the first figure of kComparisonFigures

// Figure values with mvelo set (or left empty), the other figures empty.
FigureValues mvelo(Measure value) {
    FigureValues values;
    values[kMvelo] = value;
    return values;
}

std::vector<FigureValues> trials(std::initializer_list<Measure> values) {
    std::vector<FigureValues> result;
    for (const Measure& v : values) result.push_back(mvelo(v));
    return result;
}

struct MdcCase {
    const char* what;
    std::vector<FigureValues> baseline;
    Measure followUp;
    MdcTable table;
    Measure mean, sd, change, changePercent, mdc;
    MdcSource source;
    std::optional<bool> exceeds;
};

void expectMeasure(const Measure& actual, const Measure& expected, const char* name) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-12) << name;
    }
}

}  // namespace

TEST(MinimalDetectableChange, FromOwnTrialsOrTableOrNone) {
    // Trials 10, 12, 14: mean 12, SD (n - 1) exactly 2, MDC95 = 1.96 · √2 · 2.
    const double ownMdc = 1.96 * std::sqrt(2.0) * 2.0;  // 5.5437...
    const MdcCase cases[] = {
        {"three trials, change beyond the MDC",
         trials({10, 12, 14}),
         18,
         {},
         12,
         2,
         6,
         50,
         ownMdc,
         MdcSource::OwnTrials,
         true},
        {"three trials, change within the MDC",
         trials({10, 12, 14}),
         17,
         {},
         12,
         2,
         5,
         100.0 / 12 * 5,
         ownMdc,
         MdcSource::OwnTrials,
         false},
        {"a decrease counts by its size",
         trials({10, 12, 14}),
         6,
         {},
         12,
         2,
         -6,
         -50,
         ownMdc,
         MdcSource::OwnTrials,
         true},
        {"own trials win over the table",
         trials({10, 12, 14}),
         18,
         {{"mvelo", 100.0}},
         12,
         2,
         6,
         50,
         ownMdc,
         MdcSource::OwnTrials,
         true},
        {"two trials: SD, but no MDC without a table",
         trials({10, 14}),
         20,
         {},
         12,
         std::sqrt(8.0),
         8,
         100.0 / 12 * 8,
         std::nullopt,
         MdcSource::None,
         std::nullopt},
        {"one trial: the table's MDC",
         trials({10}),
         12.5,
         {{"mvelo", 2.0}},
         10,
         std::nullopt,
         2.5,
         25,
         2.0,
         MdcSource::Table,
         true},
        {"a change exactly at the MDC is not flagged",
         trials({10}),
         12,
         {{"mvelo", 2.0}},
         10,
         std::nullopt,
         2,
         20,
         2.0,
         MdcSource::Table,
         false},
        {"another figure's table entry is not used",
         trials({10}),
         12,
         {{"rdist", 2.0}},
         10,
         std::nullopt,
         2,
         20,
         std::nullopt,
         MdcSource::None,
         std::nullopt},
        // A trial without the figure (too short for it) does not count as a trial.
        {"missing values are left out",
         trials({10, std::nullopt, 14}),
         12,
         {},
         12,
         std::sqrt(8.0),
         0,
         0,
         std::nullopt,
         MdcSource::None,
         std::nullopt},
        {"no follow-up value: no change",
         trials({10, 12, 14}),
         std::nullopt,
         {},
         12,
         2,
         std::nullopt,
         std::nullopt,
         ownMdc,
         MdcSource::OwnTrials,
         std::nullopt},
        {"a zero baseline gives no percentage",
         trials({0}),
         1,
         {{"mvelo", 0.5}},
         0,
         std::nullopt,
         1,
         std::nullopt,
         0.5,
         MdcSource::Table,
         true},
    };
    for (const MdcCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FigureComparison> all =
            compareFigures(c.baseline, mvelo(c.followUp), c.table);
        ASSERT_EQ(all.size(), kFigureCount);
        const FigureComparison& m = all[kMvelo];
        EXPECT_STREQ(m.figure->key, "mvelo");
        EXPECT_EQ(m.baseline.size(), c.baseline.size());
        expectMeasure(m.baselineMean, c.mean, "mean");
        expectMeasure(m.baselineSd, c.sd, "sd");
        expectMeasure(m.change, c.change, "change");
        expectMeasure(m.changePercent, c.changePercent, "changePercent");
        expectMeasure(m.mdc95, c.mdc, "mdc95");
        EXPECT_EQ(m.mdcSource, c.source);
        EXPECT_EQ(m.exceedsMdc, c.exceeds);
        // The other figures have no values here: nothing is made up for them.
        EXPECT_FALSE(all[kFigureCount - 1].change.has_value());
        EXPECT_FALSE(all[kFigureCount - 1].exceedsMdc.has_value());
    }
}

TEST(MinimalDetectableChange, TableReadsPositiveNumbersOfItsGroup) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("ConfigAnalysis.ini");
    EXPECT_TRUE(readMdcTable(ini).empty());  // shipped without one: no MDC
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "[posturography]\nlowpassHz=10\n[mdc]\nmvelo=1.5\nrdist=abc\ntotex=-3\n"
        "ellipse95Area=40\nleftShare=0\n");
    file.close();
    EXPECT_EQ(readMdcTable(ini), (MdcTable{{"mvelo", 1.5}, {"ellipse95Area", 40.0}}));
}

TEST(Romberg, PairsTheLastOpenAndClosedMeasurementOfEachDay) {
    auto row = [](const char* started, int mode) {
        MeasurementRow r;
        r.started = started;
        r.mode = mode;
        return r;
    };
    const std::vector<MeasurementRow> rows = {
        row("2026-03-02T09:00:00+01:00", 0),  // 0
        row("2026-03-02T09:05:00+01:00", 1),  // 1
        row("2026-03-09T09:00:00+01:00", 0),  // 2: no eyes-closed that day
        row("2026-03-16T09:00:00+01:00", 1),  // 3
        row("2026-03-16T09:02:00+01:00", 0),  // 4
        row("2026-03-16T09:04:00+01:00", 1),  // 5: the later eyes-closed one
    };
    const std::vector<RombergPair> pairs = rombergPairsByDay(rows);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].day, "2026-03-02");
    EXPECT_EQ(pairs[0].open, 0u);
    EXPECT_EQ(pairs[0].closed, 1u);
    EXPECT_EQ(pairs[1].day, "2026-03-16");
    EXPECT_EQ(pairs[1].open, 4u);
    EXPECT_EQ(pairs[1].closed, 5u);
}

TEST(Romberg, QuotientIsClosedOverOpen) {
    EXPECT_DOUBLE_EQ(*rombergQuotient(4.0, 6.0), 1.5);
    EXPECT_FALSE(rombergQuotient(0.0, 6.0).has_value());
    EXPECT_FALSE(rombergQuotient(std::nullopt, 6.0).has_value());
}
