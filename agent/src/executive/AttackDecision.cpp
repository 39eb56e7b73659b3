// When an attack leaves: the decision, and the attack held back until it may.
#include "executive/AttackDecision.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>

#include "executive/Executive.h"
#include "pluginlib/Log.h"
#include "world/BaseThreats.h"
#include "world/FightingValue.h"
#include "world/WorldState.h"

namespace vorn {

namespace {
// A held attack is looked at again this often (frames).
constexpr int check_interval = 24;
} // namespace

bool can_win(const MyUnitGroup& group) {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    if (self && self->supplyUsed() >= supply_to_go_anyway) {
        return true;
    }
    const std::vector<BWAPI::UnitType> own = fighter_types(group);
    const std::vector<BWAPI::UnitType> enemy = WorldState::instance().enemy_forces().types();
    return fighting_value_against(own, enemy) >= launch_margin * fighting_value_against(enemy, own);
}

bool Executive::may_leave(const MyUnitGroup& group, int id) {
    const char* reason = nullptr;
    if (threats_to_bases().size() > 0) {
        // The army defends; sent away now it would leave the base to the enemy.
        reason = "a base is attacked";
    } else if (!can_win(group)) {
        reason = "too few units for the enemy's army";
    }
    if (!reason) {
        held_attack = -1;
        held_because = nullptr;
        return true;
    }
    // Said once when the attack is held and again only when the reason changes: it is looked at
    // every few frames.
    if (held_attack != id || held_because != reason) {
        log_info("ATTACK: attack %d held, %s", id, reason);
    }
    held_attack = id;
    held_because = reason;
    return false;
}

void Executive::launch_held_attack() {
    if (held_attack == -1 || BWAPI::Broodwar->getFrameCount() % check_interval != 0) {
        return;
    }
    attack_with_army(held_attack);
}

} // namespace vorn
