#pragma once
// What one attack does to its target: shields first, then armour, then the damage type's share
// for the target's size.
#include "Weapon.h"

namespace sim::detail {

class Population;
class SimUnit;

// The attack's hits on the target, which dies (in the population) when its hit points run out.
void strike(Population& population, SimUnit& target, const Weapon& weapon);

} // namespace sim::detail
