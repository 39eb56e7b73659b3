#include "Bases.h"

#include <set>

#include <BWAPI.h>
#include <rules/BaseSites.h>
#include <rules/GroundComponents.h>

namespace opponent::detail {

namespace {

void add_resources(const std::vector<sim::ResourceSpot>& spots, rules::ResourceKind kind,
                   BWAPI::UnitType type, rules::BaseMap& bases) {
    for (const sim::ResourceSpot& spot : spots) {
        bases.resources.push_back({kind, rules::footprint_of(type, spot.tile), spot.amount});
    }
}

// The map as it is at the start of a game, as the terrain analysis reads it through the game.
rules::BaseMap base_map_of(const sim::Map& map) {
    rules::BaseMap bases;
    bases.width = map.width;
    bases.height = map.height;
    bases.buildable = map.buildable;
    bases.ground_level = map.ground_level;
    bases.components = rules::ground_components(map.width, map.height, map.walkable);
    add_resources(map.minerals, rules::ResourceKind::MineralField, BWAPI::UnitTypes::Resource_Mineral_Field,
                  bases);
    add_resources(map.geysers, rules::ResourceKind::Geyser, BWAPI::UnitTypes::Resource_Vespene_Geyser, bases);
    // In the game's order of start locations (a set of tiles), as the analysis reads them.
    for (BWAPI::TilePosition start :
         std::set<BWAPI::TilePosition>(map.start_locations.begin(), map.start_locations.end())) {
        if (map.inside(start.x(), start.y())) {
            bases.start_locations.push_back(start);
        }
    }
    return bases;
}

} // namespace

std::vector<Base> find_bases(const sim::Map& map) {
    std::vector<Base> bases;
    for (const rules::BaseSite& site : rules::find_base_sites(base_map_of(map))) {
        bases.push_back({site.tile, rules::depot_centre(site.tile)});
    }
    return bases;
}

} // namespace opponent::detail
