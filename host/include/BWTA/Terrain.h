#pragma once
#include <BWAPI/Position.h>
#include <BWTA/Sets.h>

namespace BWAPI {
class Player;
}

namespace BWTA {

// Takes a copy of the current game's map (through BWAPI::Broodwar) for the next analyze().
// Call it on the game thread. Until analyze() finishes for this map every query answers empty
// or null. An analysis of an earlier map that is still running is not disturbed.
void readMap();

// Computes the regions, chokepoints and base locations of the map that readMap() last read
// (or takes them from the cache under "bwapi-data/BWTA/") and publishes them at once. Safe to
// run on any thread while the game thread plays and queries. Never throws.
void analyze();

// Whether the results of the map last read have been published.
bool isAnalyzed();

// Every query below answers empty or null until the analysis is published. The sets and the
// objects they point to stay valid, unchanged, for the life of the process.
const BaseLocationSet& getBaseLocations();
// The base location at each start location of the map.
const BaseLocationSet& getStartLocations();
const RegionSet& getRegions();
const ChokepointSet& getChokepoints();

// The region holding the tile or pixel; null off the map, on unwalkable ground, for the
// sentinel positions, and before the analysis is published.
Region* getRegion(BWAPI::TilePosition tile);
Region* getRegion(BWAPI::Position position);
// The base location at the player's start location, or null.
BaseLocation* getStartLocation(const BWAPI::Player* player);

} // namespace BWTA
