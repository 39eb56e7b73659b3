#pragma once
#include <vector>

#include <BWAPI/UnitType.h>

#include "units/MyUnitGroup.h"

namespace vorn {

// How much a unit weighs in a fight: the square root of what it can take (hit points and
// shields) times the damage it deals a frame. Summed over a group it compares armies as the
// square law of fights does (twice the units, four times the fight in them); 0 for a unit
// without a weapon.
double fighting_value(BWAPI::UnitType type);
// The sum over the living, completed units of the group.
double fighting_value(const MyUnitGroup& units);

// The damage a unit of the type deals one of the target type a frame, as the game's rules take
// it: the target's armour off each hit, and the damage type's share for the target's size on
// what gets past its shields (explosive half on small units, concussive half on medium ones and a
// quarter on large ones).
double damage_a_frame_against(BWAPI::UnitType attacker, BWAPI::UnitType target);
// The fighting value of the units against an enemy made of the given units: each unit's damage
// is its mean damage against them. Zealots weigh more against Dragoons than Dragoons against
// Zealots, as their fights go. Against no enemy, the plain value.
double fighting_value_against(const std::vector<BWAPI::UnitType>& units,
                              const std::vector<BWAPI::UnitType>& enemy);
// The types of the living, completed fighters of the group, one entry a unit.
std::vector<BWAPI::UnitType> fighter_types(const MyUnitGroup& units);

// A weapon against ground units (Reavers and Carriers through their scarabs and interceptors).
bool is_armed(BWAPI::UnitType type);
// Armed and not a worker: what threatens a squad or a base.
bool is_fighter(BWAPI::UnitType type);

} // namespace vorn
