/*
 * Keeps three pools of possible enemy locations: buildings seen, by id; start and base locations,
 * each with a looked-at flag; and a grid of sweep points marked unusable, open or looked at.
 * observe takes the own units and the enemy buildings in sight. It records those buildings, drops
 * those whose spot an own unit now sees empty, resets every flag when nothing is left, and then
 * marks what is in sight. target_from and worth_attacking only read the pools. Sweep points exist
 * only after set_sweep, since sweep_columns stays 0 until then.
 */
#include "world/EnemySearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <BWAPI/Unit.h>
#include <BWAPI/UnitType.h>

namespace vorn {

namespace {

// Places closer than this are one place (an analysed base location at a start location).
constexpr double same_place = 128;
// Within this much less than its sight range a unit sees the place: an enemy building there
// would be in sight.
constexpr int sight_margin = 32;
// An attack at a position finds what lies this close to it.
constexpr double attack_reach = 256;

// A unit with sight range 224 sees points up to 192 pixels away.
int seeing_distance(const BWAPI::Unit* unit) {
    return unit->getType().sightRange() - sight_margin;
}

bool sees(const BWAPI::Unit* unit, BWAPI::Position position) {
    return unit->getPosition().getDistance(position) <= seeing_distance(unit);
}

bool seen_by_any(const MyUnitGroup& own, BWAPI::Position position) {
    return std::any_of(own.units.begin(), own.units.end(),
                       [&](const BWAPI::Unit* unit) { return sees(unit, position); });
}

} // namespace

// A centre within same_place of any existing place, of whatever tier, is dropped, so the tier
// added first for a location keeps it; repeats inside centres are dropped as well.
void EnemySearch::add_places(const std::vector<BWAPI::Position>& centres, Tier tier) {
    for (const BWAPI::Position& centre : centres) {
        const bool known = std::any_of(places.begin(), places.end(), [&](const Place& place) {
            return place.centre.getDistance(centre) < same_place;
        });
        if (!known) {
            places.push_back({centre, tier, false});
        }
    }
}

void EnemySearch::set_sweep(int spacing, int width, int height,
                            const std::function<bool(BWAPI::Position)>& usable) {
    sweep_spacing = spacing;
    // spacing must be above 0, as it divides; a partial last column or row is dropped: width 1000
    // at spacing 256 gives 3 columns.
    sweep_columns = width / spacing;
    const int rows = height / spacing;
    sweep_points.assign(static_cast<std::size_t>(sweep_columns * rows), Point::Unusable);
    for (std::size_t i = 0; i < sweep_points.size(); ++i) {
        sweep_points[i] = usable(sweep_point(i)) ? Point::Open : Point::Unusable;
    }
}

// The centre of the grid cell: index 4 with 3 columns at spacing 256 is column 1, row 1, at (384,
// 384).
BWAPI::Position EnemySearch::sweep_point(std::size_t index) const {
    const int column = static_cast<int>(index) % sweep_columns;
    const int row = static_cast<int>(index) / sweep_columns;
    return BWAPI::Position(column * sweep_spacing + sweep_spacing / 2,
                           row * sweep_spacing + sweep_spacing / 2);
}

void EnemySearch::look_from(const BWAPI::Unit* unit) {
    // Only the grid points around the unit can be in its sight.
    const BWAPI::Position at = unit->getPosition();
    const int reach = seeing_distance(unit);
    const int rows = sweep_columns > 0 ? static_cast<int>(sweep_points.size()) / sweep_columns : 0;
    // index_of gives the column or row whose centre is at or before the pixel; the +1 on the upper
    // end takes in the next centre, and the clamps keep the box inside the grid.
    const auto index_of = [&](int pixels) { return (pixels - sweep_spacing / 2) / sweep_spacing; };
    const int first_column = std::max(0, index_of(at.x() - reach));
    const int last_column = std::min(sweep_columns - 1, index_of(at.x() + reach) + 1);
    const int first_row = std::max(0, index_of(at.y() - reach));
    const int last_row = std::min(rows - 1, index_of(at.y() + reach) + 1);
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * sweep_columns + column);
            // Only Open points change, so Unusable points never become looked at.
            if (sweep_points[index] == Point::Open && sees(unit, sweep_point(index))) {
                sweep_points[index] = Point::LookedAt;
            }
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
        // A remembered building is dropped only when it is out of sight and an own unit sees where
        // it stood; while nobody looks, it stays.
        const bool gone = !in_sight.count(it->first) && seen_by_any(own, it->second);
        it = gone ? buildings.erase(it) : std::next(it);
    }
    // The reset comes before the marking, so places in sight now are marked looked at again in
    // this same call.
    if (buildings.empty() && places_left() == 0) {
        start_over();
    }
    for (Place& place : places) {
        // Once looked at, a place stays so until start_over.
        place.looked_at = place.looked_at || seen_by_any(own, place.centre);
    }
    if (has_sweep()) {
        for (const BWAPI::Unit* unit : own.units) {
            look_from(unit);
        }
    }
}

void EnemySearch::start_over() {
    // Looked everywhere, and found nothing: what is out of sight may hold something by now.
    for (Place& place : places) {
        place.looked_at = false;
    }
    for (Point& point : sweep_points) {
        if (point == Point::LookedAt) {
            point = Point::Open;
        }
    }
}

// Counts unlooked places plus open sweep points; remembered buildings are not included.
std::size_t EnemySearch::places_left() const {
    return static_cast<std::size_t>(
        std::count_if(places.begin(), places.end(), [](const Place& place) { return !place.looked_at; }) +
        std::count(sweep_points.begin(), sweep_points.end(), Point::Open));
}

BWAPI::Position EnemySearch::target_from(BWAPI::Position from) const {
    // Slot 0 holds the remembered buildings, then there is one slot per tier in enum order (Sweep
    // is slot 3); the first slot that is not empty wins.
    std::vector<BWAPI::Position> choices[4];
    for (const auto& building : buildings) {
        choices[0].push_back(building.second);
    }
    for (const Place& place : places) {
        if (!place.looked_at) {
            choices[1 + place.tier].push_back(place.centre);
        }
    }
    for (std::size_t i = 0; i < sweep_points.size(); ++i) {
        if (sweep_points[i] == Point::Open) {
            choices[1 + Sweep].push_back(sweep_point(i));
        }
    }
    for (const std::vector<BWAPI::Position>& choice : choices) {
        if (!choice.empty()) {
            // Straight-line distance, not ground distance; on a tie the earlier element is kept.
            return *std::min_element(choice.begin(), choice.end(), [&](BWAPI::Position a, BWAPI::Position b) {
                return from.getDistance(a) < from.getDistance(b);
            });
        }
    }
    return BWAPI::Positions::Unknown;
}

// Looks at the same pools as target_from but ignores tier order: any building, unlooked place or
// open sweep point within attack_reach is enough.
bool EnemySearch::worth_attacking(BWAPI::Position target) const {
    const auto near = [&](BWAPI::Position position) { return position.getDistance(target) <= attack_reach; };
    if (std::any_of(buildings.begin(), buildings.end(), [&](const auto& b) { return near(b.second); }) ||
        std::any_of(places.begin(), places.end(),
                    [&](const Place& place) { return !place.looked_at && near(place.centre); })) {
        return true;
    }
    for (std::size_t i = 0; i < sweep_points.size(); ++i) {
        if (sweep_points[i] == Point::Open && near(sweep_point(i))) {
            return true;
        }
    }
    return false;
}

} // namespace vorn
