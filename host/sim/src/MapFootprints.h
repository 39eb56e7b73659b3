#pragma once
// Footprints, in tiles, of what a map file places.

namespace sim {

struct Footprint {
    int w, h;
};

constexpr int MAX_MAP_SIDE = 256;
constexpr Footprint StartFootprint{4, 3}; // the start depot
constexpr Footprint MineralFootprint{2, 1};
constexpr Footprint GeyserFootprint{4, 2};

} // namespace sim
