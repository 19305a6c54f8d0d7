// What one emulated plate measures, frame by frame: the standing subject (scaled to the body
// weight asked for) with the sensor faults of the command line. Streaming and --write-raw both
// take their frames from here.
#pragma once

#include <random>

#include "plate_datagram.h"
#include "sim_options.h"

namespace platesim {

// A hot cell's reading.
constexpr std::uint16_t kHotReading = 800;

class PlateSubject {
public:
    // swayScale as for standingSubjectFrame; the saturation draws are seeded from options.seed
    // and the plate, apart from the network faults, so adding them changes no other draw.
    PlateSubject(const SimOptions& options, int plateIndex, double swayScale = 1.0);

    // The frame in the plate's own cell order, timeSeconds after the subject stepped on.
    plate::SourceFrame frameAt(double timeSeconds);

private:
    int plateIndex_;
    double swayScale_;
    double weightKg_;
    SensorFaults sensors_;
    std::mt19937_64 random_;
};

}  // namespace platesim
