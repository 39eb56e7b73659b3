#include "world/EnemySearch.h"

#include <algorithm>
#include <set>

#include <BWAPI/Unit.h>
#include <BWAPI/UnitType.h>

namespace vorn {

namespace {

// From a depot's top-left pixel to its centre (a depot is 4 x 3 tiles).
const BWAPI::Position depot_centre_offset(64, 48);
// Sites closer than this are one place (an analysed base location at a start location).
constexpr double same_place = 128;
// Within this much less than its sight range a unit sees the place: an enemy building there
// would be in sight.
constexpr int sight_margin = 32;
// An attack at a position finds what lies this close to it.
constexpr double attack_reach = 256;

bool sees(const BWAPI::Unit* unit, BWAPI::Position position) {
    return unit->getPosition().getDistance(position) <= unit->getType().sightRange() - sight_margin;
}

bool seen_by_any(const MyUnitGroup& own, BWAPI::Position position) {
    return std::any_of(own.units.begin(), own.units.end(),
                       [&](const BWAPI::Unit* unit) { return sees(unit, position); });
}

} // namespace

void EnemySearch::add_places(const std::vector<BWAPI::Position>& depot_sites, bool start_locations) {
    for (const BWAPI::Position& site : depot_sites) {
        const BWAPI::Position centre = site + depot_centre_offset;
        const bool known = std::any_of(places.begin(), places.end(), [&](const Place& place) {
            return place.centre.getDistance(centre) < same_place;
        });
        if (!known) {
            places.push_back({centre, start_locations, false});
        }
    }
}

void EnemySearch::observe(const MyUnitGroup& own, const MyUnitGroup& enemy_buildings) {
    std::set<int> in_sight;
    for (const BWAPI::Unit* building : enemy_buildings.units) {
        buildings[building->getID()] = building->getPosition();
        in_sight.insert(building->getID());
    }
    for (auto it = buildings.begin(); it != buildings.end();) {
        const bool gone = !in_sight.count(it->first) && seen_by_any(own, it->second);
        it = gone ? buildings.erase(it) : std::next(it);
    }
    if (buildings.empty() && places_left() == 0) {
        // Looked everywhere, and found nothing: the places out of sight may hold something by now.
        for (Place& place : places) {
            place.looked_at = false;
        }
    }
    for (Place& place : places) {
        place.looked_at = place.looked_at || seen_by_any(own, place.centre);
    }
}

std::size_t EnemySearch::places_left() const {
    return static_cast<std::size_t>(
        std::count_if(places.begin(), places.end(), [](const Place& place) { return !place.looked_at; }));
}

BWAPI::Position EnemySearch::target_from(BWAPI::Position from) const {
    std::vector<BWAPI::Position> remembered, starts, others;
    for (const auto& building : buildings) {
        remembered.push_back(building.second);
    }
    for (const Place& place : places) {
        if (!place.looked_at) {
            (place.start ? starts : others).push_back(place.centre);
        }
    }
    for (const std::vector<BWAPI::Position>* choice : {&remembered, &starts, &others}) {
        if (!choice->empty()) {
            return *std::min_element(choice->begin(), choice->end(),
                                     [&](BWAPI::Position a, BWAPI::Position b) {
                                         return from.getDistance(a) < from.getDistance(b);
                                     });
        }
    }
    return BWAPI::Positions::Unknown;
}

bool EnemySearch::worth_attacking(BWAPI::Position target) const {
    const auto near = [&](BWAPI::Position position) { return position.getDistance(target) <= attack_reach; };
    return std::any_of(buildings.begin(), buildings.end(), [&](const auto& b) { return near(b.second); }) ||
           std::any_of(places.begin(), places.end(),
                       [&](const Place& place) { return !place.looked_at && near(place.centre); });
}

} // namespace vorn
