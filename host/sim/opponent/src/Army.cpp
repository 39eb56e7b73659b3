#include "Army.h"

#include <algorithm>
#include <limits>

#include <rules/Footprint.h>

namespace opponent::detail {

namespace {

constexpr std::size_t largest_wave = 24;
// Enemy buildings this close to an enemy start (pixels) are that start's.
constexpr int start_area = 16 * 32;
// Enemy units this close to one of our buildings are fought by the units at home.
constexpr int defence_reach = 10 * 32;

} // namespace

Army::Army(sim::SimGame& game, BWAPI::Player& player, const Plan& plan, Random& random)
    : game_(game), player_(player), plan_(plan), random_(random),
      home_(rules::depot_centre(player.getStartLocation())) {
    const std::vector<BWAPI::TilePosition>& starts = game.map().start_locations;
    for (BWAPI::Player* other : game.getPlayers()) {
        BWAPI::TilePosition start = other->getStartLocation();
        if (player.isEnemy(other) && std::find(starts.begin(), starts.end(), start) != starts.end()) {
            enemy_starts_.push_back(rules::depot_centre(start));
        }
    }
    std::stable_sort(enemy_starts_.begin(), enemy_starts_.end(),
                     [this](const BWAPI::Position& a, const BWAPI::Position& b) {
                         return home_.getDistance(a) < home_.getDistance(b);
                     });
}

void Army::train(Snapshot& snapshot) {
    BWAPI::UnitType zealot = BWAPI::UnitTypes::Protoss_Zealot;
    BWAPI::UnitType dragoon = BWAPI::UnitTypes::Protoss_Dragoon;
    bool dragoons = snapshot.completed_of(BWAPI::UnitTypes::Protoss_Cybernetics_Core) > 0;
    for (BWAPI::Unit* gateway : snapshot.buildings) {
        if (gateway->getType() != BWAPI::UnitTypes::Protoss_Gateway || !gateway->getTrainingQueue().empty()) {
            continue;
        }
        // Dragoons while there is gas for them (saving minerals for one if need be), else Zealots.
        bool dragoon_now =
            dragoons && snapshot.gas >= dragoon.gasPrice() && !random_.chance(plan_.zealot_percent);
        BWAPI::UnitType choice = dragoon_now ? dragoon : zealot;
        if (!snapshot.can_afford(choice)) {
            return;
        }
        if (gateway->train(choice)) {
            snapshot.spend(choice);
        }
    }
}

void Army::forget_the_dead(const Snapshot& snapshot) {
    std::set<int> living;
    for (BWAPI::Unit* unit : snapshot.army) {
        living.insert(unit->getID());
    }
    for (auto it = field_.begin(); it != field_.end();) {
        it = living.count(*it) ? std::next(it) : field_.erase(it);
    }
    for (auto it = assignments_.begin(); it != assignments_.end();) {
        it = living.count(it->first) ? std::next(it) : assignments_.erase(it);
    }
}

std::vector<BWAPI::Unit*> Army::units_at_home(const Snapshot& snapshot) const {
    std::vector<BWAPI::Unit*> at_home;
    for (BWAPI::Unit* unit : snapshot.army) {
        if (!field_.count(unit->getID())) {
            at_home.push_back(unit);
        }
    }
    return at_home;
}

void Army::gather_waves(const std::vector<BWAPI::Unit*>& at_home) {
    int now = game_.getFrameCount();
    if (at_home.size() > home_count_) {
        home_grew_at_ = now;
    }
    home_count_ = at_home.size();
    bool stalled = !at_home.empty() && now - home_grew_at_ >= plan_.stall_frames;
    std::size_t wave =
        std::min(plan_.first_wave + plan_.wave_growth * static_cast<std::size_t>(waves_), largest_wave);
    if (at_home.size() < wave && !stalled) {
        return;
    }
    for (BWAPI::Unit* unit : at_home) {
        field_.insert(unit->getID());
    }
    ++waves_;
    home_count_ = 0;
    home_grew_at_ = now;
}

// Idle units at home go for the nearest enemy that has come close to one of our buildings.
void Army::defend(const std::vector<BWAPI::Unit*>& at_home, const Snapshot& snapshot) {
    std::vector<BWAPI::Position> intruders;
    for (BWAPI::Unit* unit : game_.getAllUnits()) {
        if (!player_.isEnemy(unit->getPlayer()) || unit->getHitPoints() < 1) {
            continue;
        }
        for (BWAPI::Unit* building : snapshot.buildings) {
            if (building->getDistance(unit->getPosition()) <= defence_reach) {
                intruders.push_back(unit->getPosition());
                break;
            }
        }
    }
    if (intruders.empty()) {
        return;
    }
    for (BWAPI::Unit* unit : at_home) {
        if (!unit->isIdle()) {
            continue;
        }
        auto nearest = std::min_element(intruders.begin(), intruders.end(),
                                        [unit](const BWAPI::Position& a, const BWAPI::Position& b) {
                                            return unit->getDistance(a) < unit->getDistance(b);
                                        });
        unit->attack(*nearest);
    }
}

BWAPI::Position Army::field_centre(const Snapshot& snapshot) const {
    long sum_x = 0, sum_y = 0, out = 0;
    for (BWAPI::Unit* unit : snapshot.army) {
        if (!field_.count(unit->getID())) {
            continue;
        }
        sum_x += unit->getPosition().x();
        sum_y += unit->getPosition().y();
        ++out;
    }
    if (out == 0) {
        return home_;
    }
    return {static_cast<int>(sum_x / out), static_cast<int>(sum_y / out)};
}

// The enemy start comes first: the nearest of its buildings to the army; once the starts have
// fallen, the nearest enemy building anywhere.
std::optional<Army::Target> Army::choose_target(const Snapshot& snapshot,
                                                const std::vector<EnemyBuilding>& enemy) const {
    // The army keeps its target while it stands, so it does not turn back and forth between
    // buildings at the same distance.
    for (const EnemyBuilding& building : enemy) {
        if (building.id == target_ && !passed_over_.count(building.id)) {
            return Target{building.position, building.id};
        }
    }
    BWAPI::Position from = field_centre(snapshot);
    auto nearest = [&](auto&& wanted) -> std::optional<Target> {
        std::optional<Target> best;
        double best_distance = std::numeric_limits<double>::max();
        for (const EnemyBuilding& building : enemy) {
            if (passed_over_.count(building.id) || !wanted(building)) {
                continue;
            }
            double distance = from.getDistance(building.position);
            if (distance < best_distance) {
                best = Target{building.position, building.id};
                best_distance = distance;
            }
        }
        return best;
    };
    for (const BWAPI::Position& start : enemy_starts_) {
        auto at_start = nearest([&start](const EnemyBuilding& building) {
            return building.position.getDistance(start) <= start_area;
        });
        if (at_start) {
            return at_start;
        }
    }
    return nearest([](const EnemyBuilding&) { return true; });
}

void Army::lead(BWAPI::Unit* unit, const Target& target) {
    auto assignment = assignments_.find(unit->getID());
    if (assignment == assignments_.end() || assignment->second.building != target.building) {
        if (unit->attack(target.position)) {
            assignments_[unit->getID()] = {target.building, false};
        }
        return;
    }
    if (!unit->isIdle()) {
        return;
    }
    // Idle after its attack-move: at the building, which it now strikes, or stopped where the
    // way ends. A building it cannot strike from where it stands is passed over.
    BWAPI::Unit* building = game_.getUnit(target.building);
    if (!assignment->second.striking && building && building->getHitPoints() > 0 && unit->attack(building)) {
        assignment->second.striking = true;
        return;
    }
    passed_over_.insert(target.building);
}

void Army::command(const Snapshot& snapshot, const std::vector<EnemyBuilding>& enemy) {
    forget_the_dead(snapshot);
    std::vector<BWAPI::Unit*> at_home = units_at_home(snapshot);
    std::optional<Target> target = choose_target(snapshot, enemy);
    if (!target && !enemy.empty()) {
        // Every building left was passed over: the next units may find a way where others did not.
        passed_over_.clear();
        target = choose_target(snapshot, enemy);
    }
    target_ = target ? target->building : -1;
    if (target) {
        gather_waves(at_home);
    }
    at_home = units_at_home(snapshot);
    defend(at_home, snapshot);
    if (!target) {
        return;
    }
    for (BWAPI::Unit* unit : snapshot.army) {
        if (field_.count(unit->getID())) {
            lead(unit, *target);
        }
    }
}

} // namespace opponent::detail
