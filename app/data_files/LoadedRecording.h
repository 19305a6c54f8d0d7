// One recorded data file in memory, as the analyses and playback use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PressureMatrix.h"
#include "RecordingCalibration.h"
#include "SensorHealth.h"

struct LoadedRecording {
    std::string name;                    // the header's tag, up to its first NUL (at most 19 bytes)
    std::uint16_t frameRate = 200;       // frames per second
    std::int32_t frameCount = 0;         // number of frames read
    std::int32_t measureMode = 0;        // 0 eyes open, 1 eyes closed
    std::vector<PressureMatrix> frames;  // in file order, cleaned (cleanFrame)

    // What opening it for an analysis found besides the frames (RecordingForAnalysis.h);
    // without that, a clean plate, the default calibration and no weight.
    SensorHealth sensorHealth;         // of the frames as stored, before cleaning
    RecordingCalibration calibration;  // what its figures in units are converted with
    double subjectWeightKg = 0;        // its subject's stored weight; 0 when not known
};
