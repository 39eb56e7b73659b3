#include "world/FightingValue.h"

#include <cmath>

#include <BWAPI/Unit.h>

namespace vorn {

namespace {
// What their scarabs and interceptors deal, as one weapon: the type tables list none.
constexpr double reaver_damage_a_frame = 100.0 / 60.0;
constexpr double carrier_damage_a_frame = 4 * 6.0 / 30.0;

double damage_a_frame(BWAPI::UnitType type) {
    if (type == BWAPI::UnitTypes::Protoss_Reaver) {
        return reaver_damage_a_frame;
    }
    if (type == BWAPI::UnitTypes::Protoss_Carrier) {
        return carrier_damage_a_frame;
    }
    const int damage = std::max(type.groundDamage() * type.maxGroundHits(), type.airDamage() * type.maxAirHits());
    const int cooldown = type.groundDamage() > 0 ? type.groundCooldown() : type.airCooldown();
    return cooldown > 0 ? static_cast<double>(damage) / cooldown : 0.0;
}
} // namespace

double fighting_value(BWAPI::UnitType type) {
    return std::sqrt(static_cast<double>(type.maxHitPoints() + type.maxShields()) * damage_a_frame(type));
}

double fighting_value(const MyUnitGroup& units) {
    double sum = 0;
    for (const BWAPI::Unit* unit : units.units) {
        if (unit && unit->getHitPoints() > 0 && unit->isCompleted()) {
            sum += fighting_value(unit->getType());
        }
    }
    return sum;
}

bool is_armed(BWAPI::UnitType type) {
    return type.groundDamage() > 0 || type == BWAPI::UnitTypes::Protoss_Reaver ||
           type == BWAPI::UnitTypes::Protoss_Carrier;
}

bool is_fighter(BWAPI::UnitType type) {
    return is_armed(type) && !type.isWorker();
}

} // namespace vorn
