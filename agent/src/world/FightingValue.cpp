/*
 * Rates unit strength from the type tables. damage_a_frame takes the larger of a type's ground and
 * air volleys over one cooldown, with fixed figures for Reavers and Carriers. fighting_value takes
 * the square root of that damage times hit points plus shields. damage_a_frame_against refines the
 * damage for one target type with armour, hit count and the damage type's size share, and
 * fighting_value_against averages it over an enemy list. is_armed and is_fighter decide which
 * units callers count.
 */
#include "world/FightingValue.h"

#include <algorithm>
#include <cmath>

#include <BWAPI/DamageType.h>
#include <BWAPI/Unit.h>
#include <BWAPI/UnitSizeType.h>

namespace vorn {

namespace {
// What their scarabs and interceptors deal, as one weapon: the type tables list none.
constexpr double reaver_damage_a_frame = 100.0 / 60.0;
// 4 × 6 / 30 = 0.8 a frame; the Reaver figure is about 1.67.
constexpr double carrier_damage_a_frame = 4 * 6.0 / 30.0;

double damage_a_frame(BWAPI::UnitType type) {
    if (type == BWAPI::UnitTypes::Protoss_Reaver) {
        return reaver_damage_a_frame;
    }
    if (type == BWAPI::UnitTypes::Protoss_Carrier) {
        return carrier_damage_a_frame;
    }
    const int damage =
        std::max(type.groundDamage() * type.maxGroundHits(), type.airDamage() * type.maxAirHits());
    // The ground cooldown is used whenever the type has ground damage, even if its air volley is
    // larger; with no cooldown the result is 0, e.g. 6 damage, 1 hit and cooldown 22 give about
    // 0.27.
    const int cooldown = type.groundDamage() > 0 ? type.groundCooldown() : type.airCooldown();
    return cooldown > 0 ? static_cast<double>(damage) / cooldown : 0.0;
}

double size_share(BWAPI::DamageType damage, BWAPI::UnitSizeType size) {
    if (damage == BWAPI::DamageTypes::Explosive) {
        return size == BWAPI::UnitSizeTypes::Small ? 0.5 : size == BWAPI::UnitSizeTypes::Medium ? 0.75 : 1.0;
    }
    if (damage == BWAPI::DamageTypes::Concussive) {
        return size == BWAPI::UnitSizeTypes::Medium ? 0.5 : size == BWAPI::UnitSizeTypes::Large ? 0.25 : 1.0;
    }
    return 1.0;
}

double toughness(BWAPI::UnitType type) {
    return static_cast<double>(type.maxHitPoints() + type.maxShields());
}
} // namespace

double damage_a_frame_against(BWAPI::UnitType attacker, BWAPI::UnitType target) {
    const bool ground = !target.isFlyer();
    // Reavers and Carriers: their one weapon, which the type tables do not list.
    if (attacker == BWAPI::UnitTypes::Protoss_Reaver) {
        return ground ? reaver_damage_a_frame : 0.0;
    }
    if (attacker == BWAPI::UnitTypes::Protoss_Carrier) {
        // The Carrier figure ignores the target's armour, size and whether it flies.
        return carrier_damage_a_frame;
    }
    const int damage = ground ? attacker.groundDamage() : attacker.airDamage();
    const int cooldown = ground ? attacker.groundCooldown() : attacker.airCooldown();
    if (damage <= 0 || cooldown <= 0) {
        return 0.0;
    }
    const int hits = ground ? attacker.maxGroundHits() : attacker.maxAirHits();
    // Armour comes off each hit, but at least 0.5 remains: 6 damage against 10 armour still deals
    // 0.5.
    const double per_hit = std::max(0.5, static_cast<double>(damage - target.armor()));
    const double shield_part = toughness(target) > 0 ? target.maxShields() / toughness(target) : 0.0;
    const BWAPI::DamageType kind = ground ? attacker.groundDamageType() : attacker.airDamageType();
    // The shield share of toughness takes full damage and the rest takes the size share: explosive
    // against a small target with 100 hit points and 100 shields gives 0.5 + 0.5 × 0.5 = 0.75.
    const double share = shield_part + (1.0 - shield_part) * size_share(kind, target.size());
    // max(1, hits) keeps a type that lists 0 hits from dealing nothing.
    return per_hit * std::max(1, hits) * share / cooldown;
}

double fighting_value_against(const std::vector<BWAPI::UnitType>& units,
                              const std::vector<BWAPI::UnitType>& enemy) {
    double sum = 0;
    for (const BWAPI::UnitType& type : units) {
        if (enemy.empty()) {
            sum += fighting_value(type);
            continue;
        }
        double damage = 0;
        for (const BWAPI::UnitType& target : enemy) {
            damage += damage_a_frame_against(type, target);
        }
        // Mean damage over the enemy list times own toughness, under a square root to match
        // fighting_value; a unit that hits none of the enemy adds 0.
        sum += std::sqrt(toughness(type) * damage / static_cast<double>(enemy.size()));
    }
    return sum;
}

std::vector<BWAPI::UnitType> fighter_types(const MyUnitGroup& units) {
    std::vector<BWAPI::UnitType> types;
    for (const BWAPI::Unit* unit : units.units) {
        // Unlike fighting_value of a group, this also requires is_fighter, so workers and unarmed
        // units are left out.
        if (unit && unit->getHitPoints() > 0 && unit->isCompleted() && is_fighter(unit->getType())) {
            types.push_back(unit->getType());
        }
    }
    return types;
}

double fighting_value(BWAPI::UnitType type) {
    return std::sqrt(toughness(type) * damage_a_frame(type));
}

double fighting_value(const MyUnitGroup& units) {
    double sum = 0;
    for (const BWAPI::Unit* unit : units.units) {
        // There is no fighter check here: workers count, and a type without damage adds 0.
        if (unit && unit->getHitPoints() > 0 && unit->isCompleted()) {
            sum += fighting_value(unit->getType());
        }
    }
    return sum;
}

// Only ground damage counts, apart from the two special types, so an air-only attacker is not
// armed.
bool is_armed(BWAPI::UnitType type) {
    return type.groundDamage() > 0 || type == BWAPI::UnitTypes::Protoss_Reaver ||
           type == BWAPI::UnitTypes::Protoss_Carrier;
}

bool is_fighter(BWAPI::UnitType type) {
    return is_armed(type) && !type.isWorker();
}

} // namespace vorn
