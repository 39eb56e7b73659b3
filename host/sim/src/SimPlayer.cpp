/*
 * Gives a simulated player its BWAPI view: stocks, supply and upgrades come from its own fields,
 * and its unit list comes from the world's living units, filtered by vision.
 */
#include "SimPlayer.h"

#include "World.h"

#include <algorithm>

namespace sim::detail {

using namespace BWAPI;

SimPlayer::SimPlayer(World& w, int player_id, std::string player_name, Race player_race, bool is_neutral)
    : world(w), id(player_id), name(std::move(player_name)), race(player_race), neutral(is_neutral),
      start(TilePositions::None) {}

UnitSet SimPlayer::getUnits() const {
    UnitSet set;
    for (SimUnit* u : world.population().alive()) {
        if (u->owner == this && world.vision().accessible(*u)) {
            set.insert(set.end(), u);
        }
    }
    return set;
}

int SimPlayer::supplyTotal() const {
    // The total is capped at max_supply half units, so 420 provided reads as 400.
    return std::min(supply_provided, max_supply);
}

int SimPlayer::getUpgradeLevel(UpgradeType upgrade) const {
    return upgrade_levels[static_cast<std::size_t>(upgrade.getID())];
}

bool SimPlayer::isUpgrading(UpgradeType upgrade) const {
    return upgrading[static_cast<std::size_t>(upgrade.getID())];
}

bool SimPlayer::isEnemy(const Player* other) const {
    // Neutral players are never enemies, on either side, and neither is a player to itself or to
    // null.
    return other && other != this && !neutral && !other->isNeutral();
}

} // namespace sim::detail
