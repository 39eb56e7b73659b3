#pragma once
// What makes one computer player's game its own: the opening, the worker count, the timings of
// supply, waves and new bases. Drawn once, when the player is made, from its Random.
#include <cstddef>
#include <vector>

#include <BWAPI.h>
#include <opponent/ComputerPlayer.h>

#include "Random.h"

namespace opponent::detail {

// The computer thinks every few frames; players think on different frames.
constexpr int think_interval = 4;

struct Step {
    BWAPI::UnitType type;
    int wanted; // how many of the type should stand (or be on the way)
};

struct Plan {
    std::vector<Step> opening;
    int min_workers = 20; // the attacking player trains more as it holds more fields
    int max_workers = 40;
    int supply_margin = 4;      // half units kept free besides what the producers need
    int think_offset = 0;       // which frames of the think interval the player thinks on
    std::size_t first_wave = 8; // units gathered before the first wave goes out
    std::size_t wave_growth = 2;
    int stall_frames = 2000; // units at home go out, however few, after this long without a new one
    int low_minerals = 3000; // minerals in reach below which a new base is started
    int zealot_percent = 0;  // of the army's orders, Zealots even when Dragoons can be made
};

Plan draw_plan(Style style, Random& random);

} // namespace opponent::detail
