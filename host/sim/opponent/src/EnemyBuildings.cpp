#include "EnemyBuildings.h"

namespace opponent::detail {

std::vector<EnemyBuilding> enemy_buildings(sim::SimGame& game, const BWAPI::Player& player) {
    // Without an acting player the game shows every unit; the acting player comes back at once,
    // before any order is given.
    BWAPI::Player* acting = game.acting_player();
    game.set_acting_player(nullptr);
    std::vector<EnemyBuilding> found;
    for (BWAPI::Unit* unit : game.getAllUnits()) {
        BWAPI::Player* owner = unit->getPlayer();
        if (owner && player.isEnemy(owner) && unit->getType().isBuilding() && unit->getHitPoints() > 0) {
            found.push_back({unit->getID(), unit->getPosition()});
        }
    }
    game.set_acting_player(acting);
    return found;
}

} // namespace opponent::detail
