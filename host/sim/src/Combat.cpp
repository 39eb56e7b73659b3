/*
 * Decides each unit's fighting for the frame. weapon_against builds the weapon an attacker uses
 * against a target, acquire picks an enemy within reach, and engage fires when in range or walks
 * closer. update keeps a direct attack on its target, lets an attack-move hold an enemy until it
 * leaves search reach plus leash, and has idle fighters scan on a slower interval.
 */
#include "Combat.h"

#include <limits>

#include "Damage.h"
#include "World.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
constexpr int scan_interval = 8;  // frames between searches for enemies of an idle unit
constexpr double idle_reach = 64; // beyond its weapon range, how far an idle unit looks
constexpr double leash = 96;      // how far beyond its search an engaged unit follows
// Added per Scarab_Damage level: at level 1 a scarab hits for its base damage plus 25.
constexpr int scarab_upgrade_bonus = 25;
constexpr int singularity_charge_range = 64;
// Used when the Reaver's type reports no ground range or cooldown of its own.
constexpr int default_reaver_range = 256;
constexpr int default_reaver_cooldown = 60;
constexpr int default_carrier_range = 256;
constexpr int carrier_cooldown = 30; // frames between the interceptors' passes
constexpr int min_cooldown = 1;

bool is_reaver(const SimUnit& u) {
    return u.type == UnitTypes::Protoss_Reaver;
}
bool is_carrier(const SimUnit& u) {
    return u.type == UnitTypes::Protoss_Carrier;
}

// What one level of the Protoss weapon upgrades adds to each hit of the type's weapon.
int upgrade_bonus_per_hit(UnitType type) {
    if (type == UnitTypes::Protoss_Dragoon) {
        return 2;
    }
    if (type == UnitTypes::Protoss_Dark_Templar || type == UnitTypes::Protoss_Archon) {
        return 3;
    }
    bool upgraded = type == UnitTypes::Protoss_Zealot || type == UnitTypes::Protoss_Scout ||
                    type == UnitTypes::Protoss_Corsair || type == UnitTypes::Protoss_Arbiter ||
                    type == UnitTypes::Protoss_Interceptor;
    return upgraded ? 1 : 0;
}

// The flyers' weapons (Scouts', Carriers' interceptors') follow the air upgrades, the others the ground.
int weapon_upgrade(const SimUnit& attacker, UnitType weapon_of) {
    if (attacker.type.getRace() != Races::Protoss) {
        return 0;
    }
    UpgradeType u =
        attacker.type.isFlyer() ? UpgradeTypes::Protoss_Air_Weapons : UpgradeTypes::Protoss_Ground_Weapons;
    // Upgrade level times the per-hit bonus: a Dragoon whose owner has ground weapons at level 2
    // gets 2 × 2 = 4 more per hit.
    return attacker.owner->getUpgradeLevel(u) * upgrade_bonus_per_hit(weapon_of);
}

Weapon weapon_against(const SimUnit& a, const SimUnit& t) {
    bool air = t.type.isFlyer();
    if (is_reaver(a)) {
        UnitType scarab = UnitTypes::Protoss_Scarab;
        int range = a.type.groundRange() > 0 ? a.type.groundRange() : default_reaver_range;
        int cooldown = a.type.groundCooldown() > 0 ? a.type.groundCooldown() : default_reaver_cooldown;
        int damage = scarab.groundDamage() +
                     scarab_upgrade_bonus * a.owner->getUpgradeLevel(UpgradeTypes::Scarab_Damage);
        // Scarabs never hit flyers, so the damage is 0 against air.
        return {air ? 0 : damage, 1, scarab.groundDamageType(), cooldown, range};
    }
    if (is_carrier(a)) {
        // The interceptors fight as one weapon: one hit of each.
        UnitType interceptor = UnitTypes::Protoss_Interceptor;
        int per =
            (air ? interceptor.airDamage() : interceptor.groundDamage()) + weapon_upgrade(a, interceptor);
        // Here the scarabs field counts interceptors: with 8 the Carrier lands 8 hits per pass,
        // and with none its damage drops to 0.
        return {a.scarabs > 0 ? per : 0, a.scarabs, interceptor.groundDamageType(), carrier_cooldown,
                default_carrier_range};
    }
    UnitType type = a.type;
    Weapon w = air ? Weapon{type.airDamage(), type.maxAirHits(), type.airDamageType(), type.airCooldown(),
                            type.airRange()}
                   : Weapon{type.groundDamage(), type.maxGroundHits(), type.groundDamageType(),
                            type.groundCooldown(), type.groundRange()};
    // A unit unarmed against this layer keeps 0 damage, so an upgrade cannot give it a weapon.
    if (w.damage > 0) {
        w.damage += weapon_upgrade(a, type);
    }
    if (type == UnitTypes::Protoss_Dragoon &&
        a.owner->getUpgradeLevel(UpgradeTypes::Singularity_Charge) > 0) {
        // Singularity Charge adds 64 pixels to whatever range the Dragoon's type reports.
        w.range += singularity_charge_range;
    }
    return w;
}

bool has_weapon_against(const SimUnit& a, const SimUnit& t) {
    if (is_reaver(a)) {
        // A Reaver counts as armed against ground even with no scarabs left; engage handles the
        // empty case.
        return !t.type.isFlyer();
    }
    if (is_carrier(a)) {
        return true;
    }
    return weapon_against(a, t).damage > 0;
}

bool is_enemy(const SimUnit& a, const SimUnit& t) {
    return t.owner != a.owner && !t.owner->neutral;
}

bool fights_by_itself(const SimUnit& u) {
    // Workers never fight on their own, even when armed.
    return !u.type.isWorker() && (u.type.canAttack() || u.type.groundDamage() > 0 || u.type.airDamage() > 0);
}
} // namespace

Combat::Combat(World& world) : world_(world) {}

bool Combat::can_target(const SimUnit& a, const SimUnit& t) const {
    // Dead, inside, neutral and self targets are refused before the weapon check.
    return t.alive && !t.inside && &t != &a && !t.owner->neutral && has_weapon_against(a, t);
}

int Combat::weapon_range(const SimUnit& a, const SimUnit& t) const {
    return weapon_against(a, t).range;
}

namespace {
// The enemy to fight within reach: armed units first, then the nearest, then the lowest id.
SimUnit* acquire(const World& world, const SimUnit& u, double reach) {
    SimUnit* best = nullptr;
    // Rank 0 is an armed enemy and 1 an unarmed one; starting at 2 lets the first enemy found win.
    int best_rank = 2;
    double best_d = std::numeric_limits<double>::max();
    Box mine = u.box();
    // The grid is asked for units 96 pixels beyond reach, because reach is measured between boxes
    // and not from u.pos.
    world.population().grid().for_each_near(u.pos, reach + 96, [&](SimUnit& t) {
        // The cheap tests first: most units near a fighter are its own or out of reach.
        if (!is_enemy(u, t)) {
            return;
        }
        double d = box_distance(mine, t.box());
        if (d > reach || !world.combat().can_target(u, t)) {
            return;
        }
        int rank = t.type.canAttack() ? 0 : 1;
        // Ties on rank and distance go to the lower id, so the pick does not depend on the grid's
        // order.
        if (rank < best_rank || (rank == best_rank && (d < best_d || (d == best_d && t.id < best->id)))) {
            best = &t;
            best_rank = rank;
            best_d = d;
        }
    });
    return best;
}
} // namespace

namespace {
// Fights t: shoots when in range and ready, closes in otherwise.
void engage(World& world, SimUnit& u, SimUnit& t) {
    Weapon w = weapon_against(u, t);
    // In range, the unit stops moving and is marked attacking even while its weapon cools down.
    if (box_distance(u.box(), t.box()) <= w.range) {
        world.movement().halt(u);
        u.attacking = true;
        if (u.cooldown > 0) {
            return;
        }
        if (is_reaver(u)) {
            // A Reaver with no scarabs stays in place but stops attacking.
            if (u.scarabs == 0) {
                u.attacking = false;
                return;
            }
            --u.scarabs;
        }
        if (w.damage > 0) {
            // The cooldown is at least 1 frame, so a weapon that reports 0 fires at most once per
            // frame.
            u.cooldown = std::max(min_cooldown, w.cooldown);
            strike(world.population(), t, w);
        }
        return;
    }
    u.attacking = false;
    // Buildings and immobile units never chase; out of range they only wait.
    if (u.type.canMove() && !u.type.isBuilding()) {
        world.movement().travel(u, t.pos);
    }
}

double search_reach(const SimUnit& u) {
    // Example: a unit with ground range 128 and no air weapon searches 128 + 64 = 192 pixels,
    // while a building searches only 128.
    return std::max({u.type.groundRange(), u.type.airRange(), is_reaver(u) ? default_reaver_range : 0,
                     is_carrier(u) ? default_carrier_range : 0}) +
           (u.type.isBuilding() ? 0 : idle_reach);
}

bool still_worth_fighting(const World& world, const SimUnit& u, const SimUnit* t, double reach) {
    // An engaged target is kept until it can no longer be targeted or moves more than leash pixels
    // beyond the search reach.
    return t && world.combat().can_target(u, *t) && box_distance(u.box(), t->box()) <= reach + leash;
}
} // namespace

void Combat::update(SimUnit& u) {
    switch (u.order) {
    case Order::AttackUnit:
        if (!u.target || !can_target(u, *u.target)) {
            world_.orders().clear_order(u);
            return;
        }
        engage(world_, u, *u.target);
        return;
    case Order::AttackMove: {
        double reach = std::max(search_reach(u), static_cast<double>(u.type.sightRange()));
        if (!still_worth_fighting(world_, u, u.engaged, reach)) {
            u.engaged = nullptr;
            if (world_.frame() >= u.next_scan) {
                // Attack-moving units rescan every 4 frames, half the idle interval.
                u.next_scan = world_.frame() + scan_interval / 2;
                u.engaged = acquire(world_, u, reach);
            }
        }
        if (u.engaged) {
            engage(world_, u, *u.engaged);
            return;
        }
        u.attacking = false;
        if (world_.movement().travel(u, u.target_pos)) {
            world_.orders().clear_order(u); // arrived: idle at the target
        }
        return;
    }
    default: {
        // Reavers and Carriers are let through even when their own types do not count as fighting.
        if (!fights_by_itself(u) && !is_reaver(u) && !is_carrier(u)) {
            return;
        }
        double reach = search_reach(u);
        if (!still_worth_fighting(world_, u, u.engaged, reach)) {
            if (u.engaged) {
                u.engaged = nullptr;
                u.attacking = false;
                // Losing the target halts the unit where it stands instead of leaving it walking
                // after the target.
                world_.movement().halt(u);
            }
            if (world_.frame() < u.next_scan) {
                return;
            }
            u.next_scan = world_.frame() + scan_interval;
            u.engaged = acquire(world_, u, reach);
            if (!u.engaged) {
                return;
            }
        }
        engage(world_, u, *u.engaged);
        return;
    }
    }
}

} // namespace sim::detail
