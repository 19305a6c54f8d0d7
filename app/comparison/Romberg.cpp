/*
 * Computes the Romberg quotients (eyes closed over eyes open) for four sway measures and finds
 * which measurement rows pair up. Rows are grouped by the date part of their start text, with mode
 * 0 counting as eyes open and mode 1 as eyes closed; rows of any other mode never pair.
 */
#include "Romberg.h"

#include <algorithm>
#include <map>
#include <optional>

const std::array<RombergFigure, 4> kRombergFigures = {{
    {"mvelo", "mvelo (mm/s)", [](const PosturographyResults& r) { return r.time.mvelo; }},
    {"rdist", "rdist (mm)", [](const PosturographyResults& r) { return r.time.rdist; }},
    {"totex", "totex (mm)", [](const PosturographyResults& r) { return r.time.totex; }},
    {"ellipse95Area", "ellipse95 area (mm²)",
     [](const PosturographyResults& r) { return r.ellipse95.area; }},
}};

Measure rombergQuotient(const Measure& open, const Measure& closed) {
    // Arguments go as (closed, open), so the result is closed / open: for example, mvelo 12 closed
    // and 8 open gives 1.5.
    if (!open || !closed) return std::nullopt;
    return quotient(*closed, *open);
}

std::array<Measure, 4> rombergQuotients(const PosturographyResults& open,
                                        const PosturographyResults& closed) {
    std::array<Measure, 4> quotients;
    for (std::size_t i = 0; i < kRombergFigures.size(); ++i)
        quotients[i] =
            rombergQuotient(kRombergFigures[i].get(open), kRombergFigures[i].get(closed));
    return quotients;
}

// The first ten characters of the start text, which are its yyyy-MM-dd part.
QString measurementDay(const MeasurementRow& row) { return row.started.left(10); }

std::vector<RombergPair> rombergPairsByDay(const std::vector<MeasurementRow>& rows) {
    struct Day {
        int order;
        std::optional<std::size_t> open, closed;
    };
    std::map<QString, Day> days;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString day = measurementDay(rows[i]);
        // days.size() is taken before the insertion, so days are numbered 0, 1, 2 in the order
        // they first appear. Later rows of the same day only overwrite open or closed, so the last
        // row of each condition wins.
        Day& d = days.try_emplace(day, Day{int(days.size()), {}, {}}).first->second;
        if (rows[i].mode == 0) d.open = i;
        if (rows[i].mode == 1) d.closed = i;
    }
    std::vector<std::pair<int, RombergPair>> ordered;
    for (const auto& [day, d] : days)
        if (d.open && d.closed) ordered.push_back({d.order, {day, *d.open, *d.closed}});
    // The map iterates by date string; sorting by first appearance restores the rows' order. For
    // example, rows of day B and then day A give B first.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RombergPair> pairs;
    for (const auto& entry : ordered) pairs.push_back(entry.second);
    return pairs;
}

std::optional<RombergPair> rombergPairWith(const std::vector<MeasurementRow>& rows,
                                           std::size_t index) {
    const MeasurementRow& chosen = rows.at(index);
    // Only modes 0 and 1 have an opposite condition (1 - mode).
    if (chosen.mode != 0 && chosen.mode != 1) return std::nullopt;
    const QString day = measurementDay(chosen);
    std::optional<std::size_t> other;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].mode == 1 - chosen.mode && measurementDay(rows[i]) == day) other = i;
    if (!other) return std::nullopt;
    // The eyes-open index always goes into open, whichever side was chosen.
    return chosen.mode == 0 ? RombergPair{day, index, *other} : RombergPair{day, *other, index};
}
