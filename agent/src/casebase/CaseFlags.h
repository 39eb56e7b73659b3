#pragma once
#include <BWAPI/UnitType.h>

#include "casebase/Gamestate.h"

namespace vorn {

// How a game state marks its entries, the same whether the agent captures it from a game or a
// tool writes it from a readable source: one rule, so that a stored case and a captured state
// compare alike.

// The depots that count as bases: a Nexus, a Command Center, a Hatchery, Lair or Hive.
bool is_base(BWAPI::UnitType type);
// A unit list entry: buildings are flagged whoever owns them, other units when they are the own.
Gamestate::Units unit_entry(BWAPI::UnitType type, int count, bool own);
// A base list entry, flagged when it is the own.
Gamestate::Bases base_entry(bool own);

} // namespace vorn
