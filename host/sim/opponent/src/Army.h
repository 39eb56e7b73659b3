#pragma once
// The computer player's army: Gateways train Zealots, or Dragoons once a Cybernetics Core
// stands; the army gathers at home and goes out in waves, attacking the enemy start first,
// then every enemy building it has seen, then sweeping the map for the ones it has not.
#include <map>
#include <set>
#include <vector>

#include <sim/SimGame.h>

#include "Snapshot.h"

namespace opponent::detail {

class Army {
public:
    Army(sim::SimGame& game, BWAPI::Player& player);

    void train(Snapshot& snapshot);
    void command(const Snapshot& snapshot);

private:
    void plan_sweep();
    void look_for_enemy_buildings(const Snapshot& snapshot);
    struct Target {
        BWAPI::Position position;
        int building = -1; // a known enemy building's id, or -1 for a sweep point
    };
    Target current_target(const Snapshot& snapshot) const;
    void send(BWAPI::Unit* unit, const Target& target, bool& arrived);
    bool is_in_field(const BWAPI::Unit* unit) const { return field_.count(unit->getID()) > 0; }

    sim::SimGame& game_;
    BWAPI::Player& player_;
    std::vector<BWAPI::Position> sweep_; // enemy starts first, then bases, then the open map
    std::size_t sweep_index_ = 0;
    std::map<int, BWAPI::Position> known_buildings_; // enemy building id -> position
    std::set<int> field_;                            // units sent out
    std::map<int, BWAPI::Position> ordered_;         // unit id -> last attack target
    int waves_ = 0;
};

} // namespace opponent::detail
