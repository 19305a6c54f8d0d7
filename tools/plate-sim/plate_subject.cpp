/*
 * Produces one plate's frames. It takes the standing subject's frame for this plate, then
 * overwrites the dead, hot and randomly saturated cells named on the command line. Those cells are
 * given in the receiving program's grid and are mapped to the plate's own cell index before
 * writing.
 */
#include "plate_subject.h"

#include "PladexGrid.h"
#include "standing_subject.h"

namespace platesim {
namespace {

int plateIndexOf(const GridPosition& cell) {
    return pladex::plateIndexOfCallerCell(cell.row, cell.column);
}

}  // namespace

PlateSubject::PlateSubject(const SimOptions& options, int plateIndex, double swayScale)
    : plateIndex_(plateIndex),
      swayScale_(swayScale),
      weightKg_(options.weightKg),
      sensors_(options.sensors) {
    // This fourth seed word keeps the saturation draws apart from SimulatedPlate's fault draws,
    // which are seeded from the same seed and plate index with only three words.
    constexpr std::uint32_t kSaturationStream = 0x5A7;
    std::seed_seq seed{static_cast<std::uint32_t>(options.seed),
                       static_cast<std::uint32_t>(options.seed >> 32),
                       static_cast<std::uint32_t>(plateIndex), kSaturationStream};
    random_.seed(seed);
}

plate::SourceFrame PlateSubject::frameAt(double timeSeconds) {
    plate::SourceFrame frame =
        standingSubjectFrame(timeSeconds, plateIndex_, swayScale_, weightKg_);
    // Dead cells are written first and hot cells after them, so a cell listed in both reads
    // kHotReading; the saturated heel cell is written last and wins over both.
    for (const GridPosition& cell : sensors_.dead) frame[plateIndexOf(cell)] = 0;
    for (const GridPosition& cell : sensors_.hot) frame[plateIndexOf(cell)] = kHotReading;
    // A random number is drawn only when saturate is above 0, so with no saturation the generator
    // never advances.
    if (sensors_.saturate > 0.0 &&
        std::uniform_real_distribution<double>(0.0, 1.0)(random_) < sensors_.saturate)
        frame[plateIndexOf(heelPeakCell())] = kSaturatedReading;
    return frame;
}

}  // namespace platesim
