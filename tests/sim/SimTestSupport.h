#pragma once
// Helpers shared by the simulation's tests: tiny maps, games and stepping.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sim/SimGame.h>

namespace simtest {

inline std::string map_path(const std::string& relative) {
    return std::string(PROJECT_SOURCE_DIR_PATH) + "/maps/" + relative;
}

inline sim::Map test_map(const std::string& name) {
    return sim::load_map_file(map_path("test/" + name));
}

// An open map of low ground without resources or start locations.
inline sim::Map blank_map(int width, int height) {
    std::string text =
        "name Blank\nsize " + std::to_string(width) + " " + std::to_string(height) + "\nterrain\n";
    for (int y = 0; y < height; ++y) {
        text += std::string(static_cast<std::size_t>(width), '.') + "\n";
    }
    return sim::parse_map(text, "blank.map");
}

inline std::vector<sim::PlayerSpec> two_protoss() {
    return {{"Ada", BWAPI::Races::Protoss}, {"Bo", BWAPI::Races::Protoss}};
}

inline sim::GameOptions bare_options() {
    sim::GameOptions o;
    o.start_units = false;
    return o;
}

// Steps until done() holds; returns the number of frames stepped, or -1 after limit frames.
inline int step_until(sim::SimGame& game, const std::function<bool()>& done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return i;
        }
        game.step();
    }
    return done() ? limit : -1;
}

inline void step_frames(sim::SimGame& game, int frames) {
    for (int i = 0; i < frames; ++i) {
        game.step();
    }
}

inline BWAPI::Position pos(int x, int y) {
    return BWAPI::Position(x, y);
}

} // namespace simtest
