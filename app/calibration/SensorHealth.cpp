/*
 * Finds faulty cells in a run of frames. countReadings tallies, per cell, the frames reading zero,
 * at least the hot reading and at least the saturated reading. checkSensorHealth compares each
 * cell with its neighbours to call it dead or hot, and lists every cell that ever saturated. The
 * JSON, the summary and the per-cell states are all derived from that result.
 */
#include "SensorHealth.h"

#include <QJsonArray>
#include <QStringList>

namespace {

// Cells are indexed row-major as kSide × row + column, with kSide taken from the row count.
constexpr int kSide = PressureMatrix::kRows;

// Per cell over all frames: how often it read 0, at least the hot reading, saturated.
struct CellCounts {
    std::vector<int> zero = std::vector<int>(PressureMatrix::kCells, 0);
    std::vector<int> high = std::vector<int>(PressureMatrix::kCells, 0);
    std::vector<int> saturated = std::vector<int>(PressureMatrix::kCells, 0);
};

CellCounts countReadings(const std::vector<PressureMatrix>& frames) {
    CellCounts counts;
    for (const PressureMatrix& frame : frames) {
        for (int cell = 0; cell < PressureMatrix::kCells; ++cell) {
            const std::uint16_t v = frame.values[cell];
            counts.zero[cell] += v == 0;
            counts.high[cell] += v >= health::kHotReading;
            counts.saturated[cell] += v >= health::kSaturatedReading;
        }
    }
    return counts;
}

// True when every neighbour of (row, column) inside the plate satisfies holds(cell index).
template <class Predicate>
bool everyNeighbour(int row, int column, Predicate holds) {
    // Neighbours outside the plate are skipped, so a corner cell is judged on 3 neighbours and an
    // edge cell on 5.
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if ((r != row || c != column) && r >= 0 && r < kSide && c >= 0 && c < kSide &&
                !holds(kSide * r + c))
                return false;
    return true;
}

QJsonArray cellJson(const GridCell& cell) { return QJsonArray{cell.row, cell.column}; }

}  // namespace

SensorHealth checkSensorHealth(const std::vector<PressureMatrix>& frames) {
    SensorHealth result;
    result.frames = static_cast<int>(frames.size());
    // With no frames, every cell would read zero in all n = 0 frames and pass the neighbour tests,
    // so all of them would be reported dead; returning early avoids that.
    if (frames.empty()) return result;
    const CellCounts counts = countReadings(frames);
    const long long n = result.frames;
    // Shares compared in integers: k of n frames is at least p % when 100 k >= p n.
    const long long hotPercent = static_cast<long long>(health::kHotShare * 100 + 0.5);
    const auto mostFrames = [&](int k) { return 100LL * k >= hotPercent * n; };
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int cell = kSide * row + column;
            // Dead means zero in every frame while each neighbour reads non-zero in at least half
            // the frames, e.g. 150 of 300. A zero cell among mostly zero neighbours is not
            // reported.
            if (counts.zero[cell] == n &&
                everyNeighbour(row, column, [&](int k) { return 2LL * (n - counts.zero[k]) >= n; }))
                result.dead.push_back({row, column});
            // Hot means high in at least the hot share of frames while each neighbour reads zero
            // in as many, so a cell loaded together with its neighbours is not reported.
            if (mostFrames(counts.high[cell]) &&
                everyNeighbour(row, column, [&](int k) { return mostFrames(counts.zero[k]); }))
                result.hot.push_back({row, column});
            if (counts.saturated[cell] > 0)
                result.saturated.push_back({{row, column}, counts.saturated[cell]});
        }
    }
    return result;
}

QJsonObject sensorHealthJson(const SensorHealth& health) {
    QJsonArray dead, hot, saturated;
    for (const GridCell& cell : health.dead) dead.append(cellJson(cell));
    for (const GridCell& cell : health.hot) hot.append(cellJson(cell));
    for (const SaturatedCell& s : health.saturated)
        saturated.append(QJsonObject{{"cell", cellJson(s.cell)}, {"frames", s.frames}});
    return {{"dead", dead}, {"hot", hot}, {"saturated", saturated}, {"frames", health.frames}};
}

QString sensorHealthSummary(const SensorHealth& health) {
    const QString head = QString("传感器检查（%1 帧）：").arg(health.frames);
    if (health.frames == 0) return head + "没有数据";
    if (health.clean()) return head + "全部正常";
    QStringList found;
    if (!health.dead.empty()) found << QString("%1 个无响应").arg(health.dead.size());
    if (!health.hot.empty()) found << QString("%1 个常高").arg(health.hot.size());
    if (!health.saturated.empty()) found << QString("%1 个饱和").arg(health.saturated.size());
    return head + found.join("，");
}

std::array<CellState, PressureMatrix::kCells> cellStates(const SensorHealth& health) {
    std::array<CellState, PressureMatrix::kCells> states;
    states.fill(CellState::Ok);
    // Later loops overwrite earlier ones, so for a cell in several lists Hot wins over Dead and
    // Dead wins over Saturated.
    for (const SaturatedCell& s : health.saturated)
        states[kSide * s.cell.row + s.cell.column] = CellState::Saturated;
    for (const GridCell& c : health.dead) states[kSide * c.row + c.column] = CellState::Dead;
    for (const GridCell& c : health.hot) states[kSide * c.row + c.column] = CellState::Hot;
    return states;
}
