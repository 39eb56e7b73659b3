#include "Army.h"

#include <algorithm>
#include <limits>

namespace opponent::detail {

namespace {

constexpr int first_wave = 6;
constexpr int later_wave = 4;
// A unit this close to its target has arrived; an enemy building this close to one of our
// units would be seen if it still stood.
constexpr int arrival_distance = 96;
constexpr int sight_check_distance = 192;
constexpr int sweep_step_tiles = 10;

BWAPI::Position depot_centre(BWAPI::TilePosition start) {
    BWAPI::UnitType nexus = BWAPI::UnitTypes::Protoss_Nexus;
    return {start.x() * 32 + nexus.tileWidth() * 16, start.y() * 32 + nexus.tileHeight() * 16};
}

} // namespace

Army::Army(sim::SimGame& game, BWAPI::Player& player) : game_(game), player_(player) {
    plan_sweep();
}

void Army::plan_sweep() {
    const sim::Map& map = game_.map();
    BWAPI::Position home = depot_centre(player_.getStartLocation());
    auto by_distance_from_home = [&home](const BWAPI::Position& a, const BWAPI::Position& b) {
        return home.getDistance(a) < home.getDistance(b);
    };

    std::vector<BWAPI::Position> starts;
    for (BWAPI::TilePosition start : map.start_locations)
        if (start != player_.getStartLocation())
            starts.push_back(depot_centre(start));
    std::stable_sort(starts.begin(), starts.end(), by_distance_from_home);

    std::vector<BWAPI::Position> bases;
    for (const sim::ResourceSpot& geyser : map.geysers)
        bases.emplace_back(geyser.tile.x() * 32 + 64, geyser.tile.y() * 32 + 32);
    std::stable_sort(bases.begin(), bases.end(), by_distance_from_home);

    sweep_ = starts;
    sweep_.insert(sweep_.end(), bases.begin(), bases.end());
    // The open map row by row, each row the other way round, so the army walks a snake.
    bool left_to_right = true;
    for (int y = sweep_step_tiles / 2; y < map.height; y += sweep_step_tiles) {
        std::vector<BWAPI::Position> row;
        for (int x = sweep_step_tiles / 2; x < map.width; x += sweep_step_tiles)
            if (map.is_walkable(x, y))
                row.emplace_back(x * 32 + 16, y * 32 + 16);
        if (!left_to_right)
            std::reverse(row.begin(), row.end());
        sweep_.insert(sweep_.end(), row.begin(), row.end());
        left_to_right = !left_to_right;
    }
    if (sweep_.empty())
        sweep_.push_back(home);
}

void Army::train(Snapshot& snapshot) {
    BWAPI::UnitType zealot = BWAPI::UnitTypes::Protoss_Zealot;
    BWAPI::UnitType dragoon = BWAPI::UnitTypes::Protoss_Dragoon;
    bool dragoons = snapshot.completed_of(BWAPI::UnitTypes::Protoss_Cybernetics_Core) > 0;
    for (BWAPI::Unit* gateway : snapshot.buildings) {
        if (gateway->getType() != BWAPI::UnitTypes::Protoss_Gateway || !gateway->getTrainingQueue().empty())
            continue;
        // Dragoons while there is gas for them (saving minerals for one if need be), else Zealots.
        BWAPI::UnitType choice = dragoons && snapshot.gas >= dragoon.gasPrice() ? dragoon : zealot;
        if (!snapshot.can_afford(choice))
            return;
        if (gateway->train(choice))
            snapshot.spend(choice);
    }
}

void Army::look_for_enemy_buildings(const Snapshot& snapshot) {
    std::set<int> seen;
    for (BWAPI::Unit* unit : game_.getAllUnits()) {
        BWAPI::Player* owner = unit->getPlayer();
        if (!owner || !player_.isEnemy(owner) || !unit->getType().isBuilding() || unit->getHitPoints() < 1)
            continue;
        known_buildings_[unit->getID()] = unit->getPosition();
        seen.insert(unit->getID());
    }
    // A remembered building that one of our units stands next to without seeing is gone.
    for (auto it = known_buildings_.begin(); it != known_buildings_.end();) {
        bool looked = false;
        if (!seen.count(it->first)) {
            for (BWAPI::Unit* unit : snapshot.army)
                looked = looked || unit->getDistance(it->second) <= sight_check_distance;
            for (BWAPI::Unit* unit : snapshot.workers)
                looked = looked || unit->getDistance(it->second) <= sight_check_distance;
        }
        it = looked ? known_buildings_.erase(it) : std::next(it);
    }
}

Army::Target Army::current_target(const Snapshot& snapshot) const {
    if (known_buildings_.empty())
        return {sweep_[sweep_index_ % sweep_.size()], -1};
    // The known building nearest to the army in the field (or to home when none is out).
    double sum_x = 0, sum_y = 0;
    int out = 0;
    for (BWAPI::Unit* unit : snapshot.army) {
        if (!is_in_field(unit))
            continue;
        sum_x += unit->getPosition().x();
        sum_y += unit->getPosition().y();
        ++out;
    }
    BWAPI::Position from = out > 0
                               ? BWAPI::Position(static_cast<int>(sum_x / out), static_cast<int>(sum_y / out))
                               : depot_centre(player_.getStartLocation());
    auto best = known_buildings_.begin();
    for (auto it = known_buildings_.begin(); it != known_buildings_.end(); ++it)
        if (from.getDistance(it->second) < from.getDistance(best->second))
            best = it;
    return {best->second, best->first};
}

void Army::send(BWAPI::Unit* unit, const Target& target, bool& arrived) {
    auto last = ordered_.find(unit->getID());
    bool sent_here = last != ordered_.end() && last->second == target.position;
    if (!sent_here && unit->getDistance(target.position) > arrival_distance) {
        if (unit->attack(target.position))
            ordered_[unit->getID()] = target.position;
        return;
    }
    // Idle at the target: strike the building itself if it still stands in sight; otherwise the
    // unit has done what it could here, even if the spot itself is out of reach.
    BWAPI::Unit* building = target.building >= 0 ? game_.getUnit(target.building) : nullptr;
    if (building && building->getHitPoints() > 0 && building->isVisible() && unit->attack(building))
        return;
    arrived = true;
}

void Army::command(const Snapshot& snapshot) {
    look_for_enemy_buildings(snapshot);

    std::set<int> living;
    for (BWAPI::Unit* unit : snapshot.army)
        living.insert(unit->getID());
    for (auto it = field_.begin(); it != field_.end();)
        it = living.count(*it) ? std::next(it) : field_.erase(it);
    for (auto it = ordered_.begin(); it != ordered_.end();)
        it = living.count(it->first) ? std::next(it) : ordered_.erase(it);

    std::vector<BWAPI::Unit*> at_home;
    for (BWAPI::Unit* unit : snapshot.army)
        if (!is_in_field(unit))
            at_home.push_back(unit);
    if (static_cast<int>(at_home.size()) >= (waves_ == 0 ? first_wave : later_wave)) {
        for (BWAPI::Unit* unit : at_home)
            field_.insert(unit->getID());
        ++waves_;
    }

    Target target = current_target(snapshot);
    bool arrived = false;
    for (BWAPI::Unit* unit : snapshot.army)
        if (is_in_field(unit) && unit->isIdle())
            send(unit, target, arrived);
    if (arrived && target.building < 0)
        ++sweep_index_;
    // A building that stands where it cannot be reached or struck is passed over.
    if (arrived && target.building >= 0)
        known_buildings_.erase(target.building);
}

} // namespace opponent::detail
