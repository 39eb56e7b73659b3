#pragma once
#include <set>

namespace BWAPI {

class Unit;
class Player;

// Host sets are ordered by id, never by address, so that every run sees the same order.
struct UnitIdLess {
    bool operator()(const Unit* a, const Unit* b) const;
};
struct PlayerIdLess {
    bool operator()(const Player* a, const Player* b) const;
};

using UnitSet = std::set<Unit*, UnitIdLess>;
using PlayerSet = std::set<Player*, PlayerIdLess>;

} // namespace BWAPI
