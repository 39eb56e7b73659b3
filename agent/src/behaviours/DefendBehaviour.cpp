/*
 * Keeps a group on the enemy units that threaten the bases. Every 8 updates it re-reads the
 * threats, and while any are alive it attack-moves each unit toward the threat nearest to it,
 * keeping in sent the spot where each unit was last sent so that orders are not repeated
 * needlessly. After calm_enough updates in a row with no threat, it hands the units back and
 * succeeds; it fails once every unit is dead.
 */
#include "behaviours/DefendBehaviour.h"

#include <limits>
#include <string>
#include <utility>

#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"
#include "world/BaseThreats.h"

namespace vorn {

namespace {
// A look at the bases walks every unit of the game, so it runs only every this many updates.
constexpr int look_interval = 8;
// A threat that moved this far is a new place to send a unit to.
constexpr double threat_moved = 96;
} // namespace

DefendBehaviour::DefendBehaviour(MyUnitGroup units) : IBehaviour(std::move(units), {}) {
    class_name = "DefendBehaviour";
}

std::string DefendBehaviour::name() {
    return "Defend: [" + std::to_string(units.size()) + ", " + std::to_string(threats.size()) + "]";
}

void DefendBehaviour::on_start() {
    log_info("DEFEND: %d units defend the bases", static_cast<int>(units.size()));
    // Threats are read before the first send, since send_to_threats does nothing while the list is
    // empty.
    look();
    send_to_threats(units);
}

void DefendBehaviour::units_added(const MyUnitGroup& added) {
    log_info("DEFEND: %d units join the defence", static_cast<int>(added.size()));
    send_to_threats(added);
}

void DefendBehaviour::look() {
    threats = threats_to_bases();
}

BehaviourResult DefendBehaviour::update() {
    units.remove_dead();
    if (units.size() == 0) {
        return finish(Failure);
    }
    // Same countdown as in the attack scan: the first update looks, then every 8th update.
    if (--look_countdown < 1) {
        look();
        look_countdown = look_interval;
    }
    threats.remove_dead();
    if (threats.size() > 0) {
        calm_frames = 0;
        send_to_threats(units);
        return result_of(Running);
    }
    // Example: with calm_frames at 95, the increment makes it 96, which is not below 96, so the
    // units are released on the 96th calm update.
    if (++calm_frames < calm_enough) {
        return result_of(Running);
    }
    log_info("DEFEND: the bases are safe, %d units handed back", static_cast<int>(units.size()));
    release_units(units);
    return finish(Success);
}

void DefendBehaviour::send_to_threats(const MyUnitGroup& group) {
    // With no threats, nearest would stay null; this return keeps it from being dereferenced.
    if (threats.size() == 0) {
        return;
    }
    for (BWAPI::Unit* unit : group.units) {
        if (!unit || unit->getHitPoints() < 1) {
            continue;
        }
        const BWAPI::Unit* nearest = nullptr;
        int nearest_distance = std::numeric_limits<int>::max();
        for (const BWAPI::Unit* threat : threats.units) {
            const int distance = unit->getDistance(threat->getPosition());
            if (distance < nearest_distance) {
                nearest = threat;
                nearest_distance = distance;
            }
        }
        const BWAPI::Position at = nearest->getPosition();
        const auto last = sent.find(unit);
        // A unit is re-ordered only the first time, when its threat has moved more than 96 px from
        // where it was sent, or when it stands idle, although this runs on every update while
        // threats remain.
        if (last == sent.end() || last->second.getDistance(at) > threat_moved || unit->isIdle()) {
            unit->attack(at);
            sent[unit] = at;
        }
    }
}

} // namespace vorn
