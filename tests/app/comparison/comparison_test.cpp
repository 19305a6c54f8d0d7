// The comparison of a follow-up with its baseline and the minimal detectable change, with
// values worked out by hand; the MDC table from its INI; the Romberg pairs of a subject's days;
// a comparison among a subject's measurements (the baseline a page starts with, the days whose
// Romberg quotients go with it), the texts its page and report show, and a figure's trend.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "Comparison.h"
#include "ComparisonTexts.h"
#include "EntryComparison.h"
#include "Romberg.h"
#include "TrendSeries.h"

namespace {

// Index of mvelo in every FigureValues; the tests also check that the comparison at this index
// carries the key "mvelo".
constexpr std::size_t kMvelo = 0;  // the first figure of kComparisonFigures

// Figure values with mvelo set (or left empty), the other figures empty.
FigureValues mvelo(Measure value) {
    FigureValues values;
    values[kMvelo] = value;
    return values;
}

// One FigureValues per baseline trial, e.g. trials({10, 12, 14}) gives three trials with mvelo 10,
// 12 and 14 and nothing else.
std::vector<FigureValues> trials(std::initializer_list<Measure> values) {
    std::vector<FigureValues> result;
    for (const Measure& v : values) result.push_back(mvelo(v));
    return result;
}

// The expected results of compareFigures for mvelo; an empty Measure means that result must be
// absent.
struct MdcCase {
    const char* what;
    std::vector<FigureValues> baseline;
    Measure followUp;
    MdcTable table;
    Measure mean, sd, change, changePercent, mdc;
    MdcSource source;
    // Empty when there is no change or no MDC to set it against.
    std::optional<bool> exceeds;
};

// Presence must match before values are compared, within 1e-12; the ASSERT ends only this helper,
// and the calling loop goes on to the next check.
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
    // Each case gives its name, the baseline trials, the follow-up and the table, then the
    // expected mean, SD, change, change percent, MDC, source and verdict; e.g. trials 10 and 14
    // give mean 12, SD √((4 + 4) / 1) = √8 and change 20 − 12 = 8, which is 8 / 12 of 100 percent,
    // yet with no table there is no MDC. The follow-up 12 against the table's 2.0 is not flagged,
    // so exceeding is strict, and a zero baseline mean gives a change of 1 but no percentage.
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
    // For the first case the change is 18 − 12 = 6, which is 50 percent of 12 and above ownMdc ≈
    // 5.544, so it is flagged; with a follow-up of 17 the change of 5 stays within.
    for (const MdcCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FigureComparison> all =
            compareFigures(c.baseline, mvelo(c.followUp), c.table);
        // compareFigures returns one comparison per figure, even when only mvelo has values.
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
    // The file does not exist yet, and a missing INI gives an empty table.
    EXPECT_TRUE(readMdcTable(ini).empty());  // shipped without one: no MDC
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the [mdc] group counts: lowpassHz belongs to another group, rdist is not a number, and
    // totex and leftShare are not above zero, so only mvelo and ellipse95Area remain.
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
    // Rows are in time order; mode 0 is the eyes-open condition and mode 1 eyes-closed, as the
    // expected pairs show.
    const std::vector<MeasurementRow> rows = {
        row("2026-03-02T09:00:00+01:00", 0),  // 0
        row("2026-03-02T09:05:00+01:00", 1),  // 1
        row("2026-03-09T09:00:00+01:00", 0),  // 2: no eyes-closed that day
        row("2026-03-16T09:00:00+01:00", 1),  // 3
        row("2026-03-16T09:02:00+01:00", 0),  // 4
        row("2026-03-16T09:04:00+01:00", 1),  // 5: the later eyes-closed one
    };
    // Each day yields the indices of its last mode-0 row and its last mode-1 row, and a day
    // without both yields no pair, so the second day drops out and the third pairs row 4 with row
    // 5, which replaces the earlier closed row 3.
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
    // The first argument is the open value and the second the closed value: 6 / 4 = 1.5; a zero or
    // missing open value gives no quotient.
    EXPECT_DOUBLE_EQ(*rombergQuotient(4.0, 6.0), 1.5);
    EXPECT_FALSE(rombergQuotient(0.0, 6.0).has_value());
    EXPECT_FALSE(rombergQuotient(std::nullopt, 6.0).has_value());
}

namespace {

// Besides start and mode it sets the file name from the start time cut to minutes plus ".raw", so
// entries built from these rows can be told apart by file.
MeasurementRow rowAt(const char* started, int mode) {
    MeasurementRow r;
    r.started = started;
    r.mode = mode;
    r.file = QString(started).left(16) + ".raw";
    return r;
}

}  // namespace

TEST(Romberg, PairOfAMeasurementIsItAndTheDaysLastOfTheOtherCondition) {
    const std::vector<MeasurementRow> rows = {
        rowAt("2026-03-02T09:00:00+01:00", 0),  // 0
        rowAt("2026-03-02T09:05:00+01:00", 1),  // 1
        rowAt("2026-03-09T09:00:00+01:00", 0),  // 2: alone that day
        rowAt("2026-03-16T09:00:00+01:00", 1),  // 3
        rowAt("2026-03-16T09:02:00+01:00", 0),  // 4
        rowAt("2026-03-16T09:04:00+01:00", 1),  // 5
    };
    // Each index maps to its expected (open, closed) pair: the measurement itself plus the day's
    // last measurement of the other condition. So row 3 pairs as (4, 3), not (4, 5), and row 2 has
    // no partner that day.
    const struct {
        std::size_t index;
        std::optional<std::pair<std::size_t, std::size_t>> pair;  // open, closed
    } cases[] = {{0, {{0, 1}}}, {1, {{0, 1}}}, {2, std::nullopt},
                 {3, {{4, 3}}}, {4, {{4, 5}}}, {5, {{4, 5}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const std::optional<RombergPair> pair = rombergPairWith(rows, c.index);
        ASSERT_EQ(pair.has_value(), c.pair.has_value());
        if (!pair) continue;
        // The pair's day is the measurement's own day as measurementDay gives it.
        EXPECT_EQ(pair->day, measurementDay(rows[c.index]));
        EXPECT_EQ(std::make_pair(pair->open, pair->closed), *c.pair);
    }
}

namespace {

// An entry with mvelo set; with sway measures (mvelo, rdist, totex, area alike) when swaying.
HistoryEntry entryAt(const char* started, int mode, double mvelo, bool swaying = false) {
    // When swaying, mvelo, rdist, totex and the 95% ellipse area are all set to the same value,
    // which makes the expected Romberg quotients easy to work out.
    HistoryEntry entry;
    entry.row = rowAt(started, mode);
    entry.figures.values[kMvelo] = mvelo;
    if (swaying) {
        PosturographyResults results;
        results.time.mvelo = results.time.rdist = results.time.totex = mvelo;
        results.ellipse95.area = mvelo;
        entry.figures.posturography.results = results;
    }
    return entry;
}

}  // namespace

TEST(EntryComparison, StartsFromTheFirstDaysTrialsAndKeepsTheirRombergDays) {
    // The first day has three eyes-open trials and one eyes-closed trial, the second day an
    // open-and-closed pair, and the last entry is an eyes-open trial.
    const std::vector<HistoryEntry> entries = {
        entryAt("2026-03-02T09:00:00+01:00", 0, 10),
        entryAt("2026-03-02T09:02:00+01:00", 0, 12),
        entryAt("2026-03-02T09:04:00+01:00", 0, 14, true),
        entryAt("2026-03-02T09:06:00+01:00", 1, 28, true),
        entryAt("2026-03-09T09:00:00+01:00", 0, 11, true),  // a pair on a day not compared
        entryAt("2026-03-09T09:02:00+01:00", 1, 30, true),
        entryAt("2026-04-13T09:00:00+01:00", 0, 20),
    };
    // Here the default choice takes the first day's three eyes-open entries as baseline, leaving
    // out the closed entry 3, and the last entry as follow-up.
    const ComparisonChoice start = defaultComparisonChoice(entries);
    EXPECT_EQ(start.baseline, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(start.followUp, std::optional<std::size_t>(6));

    // Three baseline trials and an empty table, so the mean is 12 and the MDC comes from the
    // trials themselves.
    const std::optional<EntryComparison> c = compareEntries(entries, start, {});
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->conditionsDiffer);
    EXPECT_EQ(*c->figures[kMvelo].baselineMean, 12);
    EXPECT_EQ(c->figures[kMvelo].mdcSource, MdcSource::OwnTrials);
    ASSERT_EQ(c->romberg.size(), 1u);  // only the baseline's day has both conditions
    EXPECT_EQ(c->romberg[0].day, "2026-03-02");
    // The open side is entry 2, the day's last eyes-open trial, so the first quotient is 28 / 14 =
    // 2.
    EXPECT_EQ(c->romberg[0].open.row.file, entries[2].row.file);
    EXPECT_DOUBLE_EQ(*c->romberg[0].quotient[0], 2.0);
    EXPECT_DOUBLE_EQ(*c->romberg[0].closed.values[0], 28.0);

    // The follow-up is never its own baseline; an eyes-closed trial is told.
    const std::optional<EntryComparison> mixed = compareEntries(entries, {{3, 6}, 6}, {});
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->baseline, (std::vector<std::size_t>{3}));
    EXPECT_TRUE(mixed->conditionsDiffer);
    // A baseline holding only the follow-up, a missing follow-up and an empty history each give no
    // comparison.
    EXPECT_FALSE(compareEntries(entries, {{6}, 6}, {}).has_value());
    EXPECT_FALSE(compareEntries(entries, {{0}, std::nullopt}, {}).has_value());
    EXPECT_FALSE(defaultComparisonChoice({}).followUp.has_value());
}

TEST(ComparisonTexts, VerdictFollowsTheMinimalDetectableChange) {
    // The baseline is shown as mean ± SD with two decimals, or as the bare mean when there is no
    // SD; the change gets an explicit sign, and a missing follow-up shows "—" for both change and
    // verdict.
    const struct {
        const char* what;
        std::vector<FigureValues> baseline;
        Measure followUp;
        MdcTable table;
        const char* baselineText;
        const char* change;
        const char* verdict;
        bool exceeds;
    } cases[] = {
        {"beyond its own MDC",
         trials({10, 12, 14}),
         18,
         {},
         "12.00 ± 2.00",
         "+6.00",
         kExceedsMdcText,
         true},
        {"within its own MDC",
         trials({10, 12, 14}),
         7,
         {},
         "12.00 ± 2.00",
         "-5.00",
         kWithinMdcText,
         false},
        {"one trial and no table", trials({10}), 12, {}, "10.00", "+2.00", kNoMdcText, false},
        {"an MDC but no follow-up value",
         trials({10}),
         std::nullopt,
         {{"mvelo", 1.0}},
         "10.00",
         "—",
         "—",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ComparisonRowText text =
            comparisonRowText(compareFigures(c.baseline, mvelo(c.followUp), c.table)[kMvelo]);
        EXPECT_EQ(text.name, QString("平均速度 (mm/s)"));
        EXPECT_EQ(text.baseline, QString(c.baselineText));
        EXPECT_EQ(text.change, QString(c.change));
        EXPECT_EQ(text.verdict, QString::fromUtf8(c.verdict));
        EXPECT_EQ(text.exceeds, c.exceeds);
    }
}

TEST(TrendSeries, PointsOfTheFigureAndTheBaselineBand) {
    std::vector<HistoryEntry> entries = {entryAt("2026-03-02T09:00:00+01:00", 0, 10),
                                         entryAt("2026-03-02T09:06:00+01:00", 1, 25),
                                         entryAt("2026-03-09T09:00:00+01:00", 0, 11)};
    // The middle entry loses its mvelo, so it keeps its session label but contributes no point.
    entries[1].figures.values[kMvelo].reset();  // too short for the measures
    const std::vector<FigureComparison> comparison =
        compareFigures(trials({10, 12, 14}), mvelo(11), {});
    // Points skip sessions without a value, so the second point belongs to session 2; the band is
    // centred on the baseline mean 12 and carries the comparison's MDC.
    const TrendSeries series = trendSeries(entries, kMvelo, &comparison[kMvelo], 0);
    EXPECT_EQ(series.sessionLabels, (std::vector<QString>{"03-02", "03-02", "03-09"}));
    ASSERT_EQ(series.points.size(), 2u);
    EXPECT_EQ(series.points[1].session, 2);
    EXPECT_EQ(series.points[1].value, 11);
    ASSERT_TRUE(series.band);
    EXPECT_EQ(series.band->centre, 12);
    EXPECT_DOUBLE_EQ(*series.band->mdc95, *comparison[kMvelo].mdc95);
    // Without a comparison there is no band.
    EXPECT_FALSE(trendSeries(entries, kMvelo, nullptr, 0).band.has_value());
}
