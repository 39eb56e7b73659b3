/*
 * Builds the unit and base entries of a Gamestate from game types, and tells which types are main
 * bases, Zerg Lair and Hive included.
 */
#include "casebase/CaseFlags.h"

namespace vorn {

bool is_base(BWAPI::UnitType type) {
    return type == BWAPI::UnitTypes::Protoss_Nexus || type == BWAPI::UnitTypes::Terran_Command_Center ||
           type == BWAPI::UnitTypes::Zerg_Hatchery || type == BWAPI::UnitTypes::Zerg_Lair ||
           type == BWAPI::UnitTypes::Zerg_Hive;
}

Gamestate::Units unit_entry(BWAPI::UnitType type, int count, bool own) {
    Gamestate::Units entry;
    // The flag is set for own units and for any building, enemy buildings included.
    entry.flag = own || type.isBuilding();
    entry.count = count;
    entry.type = type.getID();
    return entry;
}

Gamestate::Bases base_entry(bool own) {
    Gamestate::Bases base;
    base.flag = own;
    return base;
}

} // namespace vorn
