#pragma once
// What a base is: where a resource depot goes for a group of resources. The terrain analysis
// publishes these sites as the base locations, and the built-in computer player expands to
// them, so both agree on every map.
#include <vector>

#include <BWAPI/Position.h>
#include <rules/BaseMap.h>

namespace rules {

// How resources group into bases and where their depot sites are looked for; the defaults
// suit maps laid out as the game's are.
struct BaseParams {
    // Resources whose footprints lie at most this many tiles apart belong to one base.
    int cluster_gap = 6;
    // Mineral fields with less than this are path blockers, not part of a base.
    int min_field_amount = 10;
    // A group needs at least one mineral field and this many resources in all to be a base.
    int min_resources = 3;
    // How far around its resources a base's depot site is looked for, in tiles.
    int search_margin = 10;
    // A start location takes over the base whose resources' middle lies within this many
    // pixels of its depot's centre.
    double start_claim_distance = 16 * 32;
};

struct BaseSite {
    BWAPI::TilePosition tile; // top-left tile of the depot site
    bool start = false;
    int mineral_fields = 0;
    int geysers = 0;
};

// The bases of the map, ordered by depot tile (row-major). Each group of resources gets the
// legal depot site (DepotPlacement) on the resources' own level and ground that is nearest to
// them (smallest sum of distances between the depot's centre and the resources' centres). A
// start location is always a base: it takes over the base of its own resources, its depot tile
// replacing the computed one, or stands alone when none is near.
std::vector<BaseSite> find_base_sites(const BaseMap& map, const BaseParams& params = {});

} // namespace rules
