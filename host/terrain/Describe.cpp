/*
 * Writes a plain-text report of the published terrain analysis. It gives the map's name, file,
 * size and hash, the time the analysis took and whether it came from the cache, then one line per
 * base location, region and chokepoint. Each section prints its count first and walks the model's
 * sets in their own order. The small helpers format positions, counts with a singular or plural
 * noun, and milliseconds.
 */
#include <cstdio>
#include <string>

#include <BWTA/BaseLocation.h>
#include <BWTA/Chokepoint.h>
#include <BWTA/Region.h>
#include <BWTA/Report.h>

#include "Registry.h"

namespace BWTA {

namespace {

std::string position_text(BWAPI::Position p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

std::string tile_text(BWAPI::TilePosition t) {
    return "(" + std::to_string(t.x()) + ", " + std::to_string(t.y()) + ")";
}

std::string count_text(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string milliseconds_text(double ms) {
    char text[32];
    // Rounds to one decimal, so 12.36 ms prints as 12.4.
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

void describe_bases(std::ostream& out, const terrain::TerrainModel& model) {
    out << "Base locations: " << model.base_locations().size() << '\n';
    for (const BaseLocation* base : model.base_locations()) {
        // A base without a region prints none in place of a region id.
        out << "  base " << base->getID() << ": tile " << tile_text(base->getTilePosition()) << ", position "
            << position_text(base->getPosition()) << ", region "
            << (base->getRegion() ? std::to_string(base->getRegion()->getID()) : std::string("none")) << ", "
            << count_text(base->getMineralFieldCount(), "mineral field", "mineral fields") << ", "
            << count_text(base->getGeyserCount(), "geyser", "geysers")
            << (base->isStartLocation() ? ", start location" : "") << (base->isIsland() ? ", island" : "")
            << '\n';
    }
}

void describe_regions(std::ostream& out, const terrain::TerrainModel& model) {
    out << "Regions: " << model.regions().size() << '\n';
    for (const Region* region : model.regions()) {
        out << "  region " << region->getID() << ": centre " << position_text(region->getCenter()) << ", "
            << region->getTileCount() << " tiles, level " << region->getGroundLevel() << ", chokepoints";
        // A region with no chokepoints prints none, so the line never ends on the bare label.
        if (region->getChokepoints().empty()) {
            out << " none";
        }
        for (const Chokepoint* choke : region->getChokepoints()) {
            out << ' ' << choke->getID();
        }
        out << '\n';
    }
}

void describe_chokepoints(std::ostream& out, const terrain::TerrainModel& model) {
    out << "Chokepoints: " << model.chokepoints().size() << '\n';
    for (const Chokepoint* choke : model.chokepoints()) {
        out << "  chokepoint " << choke->getID() << ": centre " << position_text(choke->getCenter())
            << ", width " << static_cast<int>(choke->getWidth()) << " px, regions "
            << choke->getRegions().first->getID() << " and " << choke->getRegions().second->getID() << '\n';
    }
}

} // namespace

void describe_analysis(std::ostream& out) {
    const terrain::TerrainModel* model = terrain::Registry::instance().published();
    // Before any publish, and after each load or unload, the report is this single line.
    if (!model) {
        out << "No terrain analysis has been published.\n";
        return;
    }
    const terrain::Provenance& p = model->provenance();
    out << "Map: " << p.map_name << " (" << p.map_file_name << "), " << model->data().width << "x"
        << model->data().height << " tiles, hash " << p.map_hash << '\n';
    // The time covers reading the cache or running the analysis, whichever built the model.
    out << "Analysis: " << milliseconds_text(p.milliseconds) << " ms"
        << (p.from_cache ? " (read from the cache)" : " (computed)") << '\n';
    describe_bases(out, *model);
    describe_regions(out, *model);
    describe_chokepoints(out, *model);
}

} // namespace BWTA
