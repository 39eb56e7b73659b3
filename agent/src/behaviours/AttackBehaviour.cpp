/*
 * Drives a squad to a target position with attack-moves and chooses enemies for it to focus. Each
 * update drops dead units, rescans every 50 updates for enemies within the first unit's sight, and
 * then either turns every unit onto the best-scored target or, with none left, moves on when the
 * enemy search says the target is no longer worth it, follows progress through the ArrivalWatch
 * and re-sends idle units. The watch is cleared whenever the target changes or a fight begins,
 * because its distances belong to the earlier orders. Success needs every unit idle and arrived
 * while move_on finds no new place.
 */
#include "behaviours/AttackBehaviour.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <BWAPI/Color.h>
#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"
#include "world/WorldState.h"

namespace vorn {

namespace {
// A target scan walks every unit of the game, so it runs only every this many updates.
constexpr int scan_interval = 50;
// Arrival radius of the watch in pixels: a unit within 150 px of the target counts as arrived.
constexpr int end_distance = 150;
// A next target this close to the current one is the same.
constexpr double same_target = 32;
constexpr int unit_circle_radius = 25;
// Weights used by target_score: gas counts 1.25 times a mineral, and mean distance counts half.
constexpr float gas_weight = 1.25f;
constexpr float distance_weight = 0.5f;
} // namespace

AttackBehaviour::AttackBehaviour(MyUnitGroup units, BWAPI::Position target)
    : IBehaviour(std::move(units), {}), target(target), watch(end_distance) {
    class_name = "AttackBehaviour";
}

std::string AttackBehaviour::name() {
    label = "Attack: [" + std::to_string(units.size()) + ", " + std::to_string(targets.size()) + "]";
    return label;
}

void AttackBehaviour::on_start() {
    log_info("Starting attack behaviour");
    units.remove_dead();
    attack_move_all(units);
}

void AttackBehaviour::units_added(const MyUnitGroup& added) {
    units.remove_dead();
    MyUnitGroup living = added;
    living.remove_dead();
    attack_move_all(living);
}

void AttackBehaviour::attack_move_all(const MyUnitGroup& group) {
    for (BWAPI::Unit* unit : group.units) {
        unit->attack(target);
        watch.sent(unit, target);
    }
}

BehaviourResult AttackBehaviour::update() {
    units.remove_dead();
    if (units.size() == 0) {
        log_info("No more units in attack behaviour");
        return finish(Failure);
    }
    // scan_countdown starts at 1, so the first update scans; after it is reset to 50, the next
    // scan comes on the 50th update (50 - 50 = 0 < 1).
    if (--scan_countdown < 1) {
        targets = select_targets();
        scan_countdown = scan_interval;
    }
    // Between scans, enemies on the list may die; dropping them keeps at(0) a living target.
    targets.remove_dead();
    if (targets.size() > 0) {
        en_route = false;
        focus_first_target();
    } else {
        seek_enemy();
        watch.follow(units, target);
        resume_idle_units();
    }
    // Thanks to short-circuiting, move_on runs only once the squad is done; if it finds a new
    // place, the squad goes on instead of finishing.
    if (squad_done() && !move_on()) {
        BWAPI::Broodwar->printf("END attack behaviour");
        return finish(Success);
    }
    return result_of(Running);
}

void AttackBehaviour::focus_first_target() {
    // The fight takes the units away from where they were sent.
    watch.clear();
    BWAPI::Unit* first = targets.at(0);
    for (BWAPI::Unit* unit : units.units) {
        // Only units not already on the first target are ordered, so the same attack is not issued
        // on every update.
        if (unit->getOrderTarget() != first) {
            unit->attack(first);
        }
    }
}

void AttackBehaviour::seek_enemy() {
    // move_on's answer is ignored here: with no new place, the squad keeps its current target.
    if (!WorldState::instance().enemy_search().worth_attacking(target)) {
        move_on();
    }
}

bool AttackBehaviour::move_on() {
    const BWAPI::Position next =
        WorldState::instance().enemy_search().target_from(units.at(0)->getPosition());
    // Unknown means the search has nowhere to offer; a place within 32 px counts as the current
    // target, so the watch is not reset for the same spot.
    if (next == BWAPI::Positions::Unknown || next.getDistance(target) < same_target) {
        return false;
    }
    log_info("ATTACK: on to (%d, %d)", next.x(), next.y());
    en_route = true;
    // The target is set before attack_move_all, which orders toward it, and the watch is cleared
    // because its progress measured the old target.
    target = next;
    watch.clear();
    attack_move_all(units);
    return true;
}

void AttackBehaviour::resume_idle_units() {
    // A fight ends wherever the enemy fell; without this the squad would stand there for
    // ever, short of the position it has to reach to end. A unit that cannot get closer is
    // left where it stands.
    for (BWAPI::Unit* unit : units.units) {
        // send_again is false for a unit that has arrived or is no closer than when it was last
        // sent; the latter is then marked stuck and left alone.
        if (unit->isIdle() && watch.send_again(unit, target)) {
            unit->attack(target);
            watch.sent(unit, target);
        }
    }
}

bool AttackBehaviour::squad_done() const {
    // Arrived includes units the watch marked stuck; an empty squad never gets here, since update
    // fails first.
    return std::all_of(units.units.begin(), units.units.end(),
                       [&](const BWAPI::Unit* u) { return u->isIdle() && watch.arrived(u, target); });
}

MyUnitGroup AttackBehaviour::select_targets() {
    if (units.size() == 0) {
        return MyUnitGroup();
    }
    // Only the first unit's position and sight range bound the search for candidates.
    const BWAPI::Unit* scout = units.at(0);
    MyUnitGroup candidates =
        WorldState::all_units().enemy().in_radius(scout->getPosition(), scout->getType().sightRange());
    return order_targets(candidates);
}

MyUnitGroup AttackBehaviour::order_targets(const MyUnitGroup& candidates) {
    std::vector<std::pair<float, BWAPI::Unit*>> scored;
    for (BWAPI::Unit* candidate : candidates.units) {
        scored.emplace_back(target_score(candidate), candidate);
    }
    // Lowest score first; stable_sort keeps candidates with equal scores in their scanned order.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    MyUnitGroup ordered;
    for (const auto& entry : scored) {
        ordered.add(entry.second);
    }
    return ordered;
}

// Example: a candidate costing 100 minerals and 50 gas scores 100 + 1.25 × 50 = 162.5; at a mean
// distance of 200 px it adds 0.5 × 200 = 100, giving 262.5.
float AttackBehaviour::target_score(const BWAPI::Unit* candidate) {
    const BWAPI::UnitType type = candidate->getType();
    const float value =
        static_cast<float>(type.mineralPrice()) + gas_weight * static_cast<float>(type.gasPrice());
    float distance_sum = 0.0f;
    for (const BWAPI::Unit* unit : units.units) {
        distance_sum += static_cast<float>(candidate->getPosition().getApproxDistance(unit->getPosition()));
    }
    // Guards the division for an empty squad, in which case the score is the price alone.
    const float mean_distance = units.size() > 0 ? distance_sum / static_cast<float>(units.size()) : 0.0f;
    return value + distance_weight * mean_distance;
}

void AttackBehaviour::draw() {
    if (!units.has_selected_unit()) {
        return;
    }
    BWAPI::Game* game = BWAPI::Broodwar;
    // Draws a chain from the first unit through the targets in focus order.
    if (units.size() > 0 && targets.size() > 0) {
        BWAPI::Position from = units.at(0)->getPosition();
        for (const BWAPI::Unit* enemy : targets.units) {
            const BWAPI::Position to = enemy->getPosition();
            game->drawLineMap(from.x(), from.y(), to.x(), to.y(), BWAPI::Colors::Green);
            from = to;
        }
    }
    for (const BWAPI::Unit* unit : units.units) {
        const BWAPI::Position at = unit->getPosition();
        game->drawCircleMap(at.x(), at.y(), unit_circle_radius, BWAPI::Colors::Green, false);
    }
}

} // namespace vorn
