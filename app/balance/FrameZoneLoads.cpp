/*
 * Splits each located foot's forces into zones and turns them into kilograms, with row 0 summing
 * the zone rows.
 */
#include "FrameZoneLoads.h"

#include "StaticUnits.h"

std::array<FootZoneKilograms, 2> frameZoneKilograms(const PressureMatrix& frame,
                                                    const ForceConverter& converter) {
    PressureMatrix cleaned = frame;
    const FeetRects feet = locateFeet(cleaned, kFootMinCells);
    ForceGrid forces;
    converter.frameNewtons(cleaned, forces);
    std::array<FootZoneKilograms, 2> result{};
    for (FootSide side : kFootSides) {
        const std::vector<double> zones = zoneForces(forces, side, feet[side]);
        for (std::size_t zone = 0; zone < zones.size(); ++zone) {
            // Zone i goes to row i + 1. With standard gravity 9.80665 m/s², 98.0665 N is 10 kg.
            // The zero-initialised result lets row 0 accumulate.
            result[side][zone + 1] = zones[zone] / units::kStandardGravity;
            result[side][0] += result[side][zone + 1];
        }
    }
    return result;
}
