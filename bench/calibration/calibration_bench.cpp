// The sensor check and the conversion to units of a 30 s recording at 200 Hz (6000 frames):
// the figures of both feet in N, kPa and cm² and the body-weight check, through the default
// factor and through a curve with offset and gain maps (the slowest law).
#include <benchmark/benchmark.h>

#include "BodyWeight.h"
#include "SensorHealth.h"
#include "StaticUnits.h"
#include "standing_frames.h"

namespace {

const std::vector<PressureMatrix>& recording() {
    static const std::vector<PressureMatrix> frames = standingRecording(6000, 200.0);
    return frames;
}

PlateCalibration curveWithMaps() {
    PlateCalibration calibration;
    calibration.source = PlateCalibration::Source::File;
    calibration.curve = {{0, 0}, {200, 12}, {800, 55}, {2000, 150}, {4095, 330}};
    calibration.offset.assign(PressureMatrix::kCells, 3.5);
    calibration.gain.assign(PressureMatrix::kCells, 1.02);
    return calibration;
}

void BM_SensorHealth(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(checkSensorHealth(recording()).frames);
    state.SetItemsProcessed(state.iterations() * recording().size());
}
BENCHMARK(BM_SensorHealth)->Unit(benchmark::kMillisecond);

// range(0): 0 the default factor, 1 a curve with offset and gain maps.
void BM_UnitsAndBodyWeight(benchmark::State& state) {
    const PlateCalibration calibration = state.range(0) ? curveWithMaps() : PlateCalibration{};
    const StaticAnalysis analysis = analyzeStatic(recording());
    for (auto _ : state) {
        const StaticUnits units = staticUnits(analysis, recording(), calibration, 68);
        benchmark::DoNotOptimize(units.feet[kLeftFoot].forceN);
        benchmark::DoNotOptimize(checkBodyWeight(recording(), calibration, 68)->ratio);
    }
    state.SetItemsProcessed(state.iterations() * recording().size());
}
BENCHMARK(BM_UnitsAndBodyWeight)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
