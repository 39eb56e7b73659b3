/*
 * Chooses targets for a squad. enemies_in_sight keeps enemies that some squad unit can see and
 * that lie within the leash, and puts fighters first, ordered by distance to their nearest squad
 * unit. The same scan sets fight_start to where the squad's first unit stood when enemies first
 * appeared, and clears it after calm_scans scans in a row without any. engage sends attack orders,
 * and sent remembers each unit's last target position.
 */
#include "behaviours/SquadFight.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include <BWAPI/Unit.h>

#include "world/FightingValue.h"
#include "world/WorldState.h"

namespace vorn {

MyUnitGroup SquadFight::enemies_in_sight(const MyUnitGroup& squad, BWAPI::Position destination) {
    std::vector<std::pair<int, BWAPI::Unit*>> fighters;
    MyUnitGroup others;
    for (BWAPI::Unit* enemy : WorldState::all_units().enemy().units) {
        const BWAPI::Position at = enemy->getPosition();
        int nearest = std::numeric_limits<int>::max();
        bool seen = false;
        for (const BWAPI::Unit* unit : squad.units) {
            const int distance = unit->getDistance(at);
            nearest = std::min(nearest, distance);
            seen = seen || distance < unit->getType().sightRange();
        }
        // With an empty squad nothing is ever seen, so the result is empty.
        if (!seen || !within_leash(at, destination)) {
            continue;
        }
        if (is_fighter(enemy->getType())) {
            fighters.emplace_back(nearest, enemy);
        } else {
            others.add(enemy);
        }
    }
    if (fighters.empty() && others.size() == 0) {
        if (++scans_without_enemies >= calm_scans) {
            fight_start = BWAPI::Positions::None;
        }
    } else {
        scans_without_enemies = 0;
        if (fight_start == BWAPI::Positions::None && squad.size() > 0) {
            fight_start = squad.at(0)->getPosition();
        }
    }
    // The sort is stable, so fighters at equal distance keep the world state's order.
    std::stable_sort(fighters.begin(), fighters.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    MyUnitGroup ordered;
    for (const auto& entry : fighters) {
        ordered.add(entry.second);
    }
    ordered.add_all(others);
    return ordered;
}

bool SquadFight::within_leash(BWAPI::Position at, BWAPI::Position destination) const {
    return fight_start == BWAPI::Positions::None || at.getDistance(fight_start) <= leash ||
           at.getDistance(destination) <= leash;
}

void SquadFight::engage(const MyUnitGroup& squad, const BWAPI::Unit* enemy) {
    const BWAPI::Position at = enemy->getPosition();
    for (BWAPI::Unit* unit : squad.units) {
        const auto last = sent.find(unit);
        // A unit already sent within fight_moved of the enemy's position is left alone unless it
        // has gone idle, so small enemy moves do not flood it with orders.
        const bool on_its_way = last != sent.end() && last->second.getDistance(at) <= fight_moved;
        if (!on_its_way || unit->isIdle()) {
            unit->attack(at);
            sent[unit] = at;
        }
    }
}

BWAPI::Unit* first_fighter(const MyUnitGroup& enemies) {
    for (BWAPI::Unit* enemy : enemies.units) {
        if (is_fighter(enemy->getType())) {
            return enemy;
        }
    }
    return nullptr;
}

} // namespace vorn
