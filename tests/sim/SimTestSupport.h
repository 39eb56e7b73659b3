#pragma once
// Helpers shared by the simulation's tests: the test maps, two players, the own units and
// stepping. Open ground comes from testsupport::open_map (with no start locations: {}).
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sim/SimGame.h>

#include "support/Maps.h"

namespace simtest {

inline std::string map_path(const std::string& relative) {
    return std::string(PROJECT_SOURCE_DIR_PATH) + "/maps/" + relative;
}

// A map of maps/test/.
inline sim::Map test_map(const std::string& name) {
    return testsupport::project_map("maps/test/" + name);
}

inline std::vector<sim::PlayerSpec> two_protoss() {
    return {{"Ada", BWAPI::Races::Protoss}, {"Bo", BWAPI::Races::Protoss}};
}

// The first of the own player's units of the type, or null.
inline BWAPI::Unit* first_own(sim::SimGame& game, BWAPI::UnitType type) {
    for (BWAPI::Unit* u : game.self()->getUnits()) {
        if (u->getType() == type) {
            return u;
        }
    }
    return nullptr;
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
