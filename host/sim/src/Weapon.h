#pragma once
// One attack of a unit against a given target, as the combat rules use it.
#include <BWAPI/DamageType.h>

namespace sim::detail {

struct Weapon {
    int damage = 0; // per hit, upgrades included
    int hits = 1;   // strikes of one attack (a Zealot's two blades, a Carrier's interceptors)
    BWAPI::DamageType type = BWAPI::DamageTypes::Normal;
    int cooldown = 0; // frames
    int range = 0;    // pixels
};

} // namespace sim::detail
