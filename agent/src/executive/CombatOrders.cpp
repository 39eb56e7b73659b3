#include "executive/Executive.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>

#include "messages/SpawnBehaviourMessage.h"
#include "pluginlib/Log.h"
#include "world/TerrainQueries.h"
#include "world/WorldState.h"

namespace vorn {

namespace {

constexpr int scarab_minerals = 50; // free minerals a new reaver needs before it gets scarabs

} // namespace

void Executive::merge_archons() {
    if (units.new_combat.size() == 0) {
        return;
    }
    const MyUnitGroup fresh = units.take_new_combat_units();
    const BWAPI::Position rally_position = rally_point();
    // Only the first new unit is looked at; the others share its rally or, after a pairing,
    // get no order from here.
    BWAPI::Unit* first = fresh.at(0);
    const BWAPI::UnitType type = first->getType();
    if (type == BWAPI::UnitTypes::Protoss_Reaver && WorldState::free_minerals() > scarab_minerals) {
        first->train(BWAPI::UnitTypes::Protoss_Scarab);
        first->train(BWAPI::UnitTypes::Protoss_Scarab);
    }
    bool merged = false;
    if (type == BWAPI::UnitTypes::Protoss_High_Templar) {
        ++templar_count;
        if (templar_count > 1) {
            merged = pair_templars(first);
        }
    }
    if (!merged) {
        rally(fresh, rally_position);
    }
}

bool Executive::pair_templars(BWAPI::Unit* new_templar) {
    bool paired = false;
    const MyUnitGroup army = WorldState::all_units().mine().combat_units();
    // Every other high templar of the army is paired with the new one, each pair its own merge.
    for (BWAPI::Unit* unit : army.units) {
        if (unit->getType() != BWAPI::UnitTypes::Protoss_High_Templar) {
            continue;
        }
        log_info("found a high templar id is %d, our id is %d", unit->getID(), new_templar->getID());
        if (unit == new_templar) {
            continue;
        }
        templar_count = 0;
        MyUnitGroup pair(unit);
        pair.add(new_templar);
        withdraw(pair);
        send_down(SpawnBehaviourMessage{-1, SpawnBehaviourMessage::Archon{pair}}.to_message());
        paired = true;
    }
    return paired;
}

void Executive::rally(const MyUnitGroup& group, BWAPI::Position position) {
    withdraw(group);
    send_down(SpawnBehaviourMessage{-1, SpawnBehaviourMessage::MoveTo{position, group}}.to_message());
}

BWAPI::Position Executive::rally_point() {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    if (!self) {
        return BWAPI::Positions::Unknown;
    }
    const BWAPI::TilePosition home = self->getStartLocation();
    return first_chokepoint_centre(home).value_or(BWAPI::Position(home));
}

} // namespace vorn
