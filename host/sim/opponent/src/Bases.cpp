#include "Bases.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

#include <BWAPI.h>

namespace opponent::detail {

namespace {

// Resources this close (tiles between footprints) belong to one base.
constexpr int same_base_gap = 5;
// A depot keeps this many tiles from every resource; the simulation refuses closer sites.
constexpr int depot_gap = 3;
// A depot site is looked for this many tiles around its resources.
constexpr int search_margin = 10;
// A start location this close to a group's resources (pixels) is that group's depot.
constexpr int start_reach = 12 * 32;

struct Footprint {
    BWAPI::TilePosition tile;
    int width;
    int height;

    BWAPI::Position centre() const { return {tile.x() * 32 + width * 16, tile.y() * 32 + height * 16}; }
};

int tile_gap(const Footprint& a, const Footprint& b) {
    int gx = std::max(b.tile.x() - (a.tile.x() + a.width), a.tile.x() - (b.tile.x() + b.width));
    int gy = std::max(b.tile.y() - (a.tile.y() + a.height), a.tile.y() - (b.tile.y() + b.height));
    return std::max(gx, gy);
}

std::vector<Footprint> resources_of(const sim::Map& map) {
    BWAPI::UnitType mineral = BWAPI::UnitTypes::Resource_Mineral_Field;
    BWAPI::UnitType geyser = BWAPI::UnitTypes::Resource_Vespene_Geyser;
    std::vector<Footprint> resources;
    for (const sim::ResourceSpot& spot : map.minerals) {
        resources.push_back({spot.tile, mineral.tileWidth(), mineral.tileHeight()});
    }
    for (const sim::ResourceSpot& spot : map.geysers) {
        resources.push_back({spot.tile, geyser.tileWidth(), geyser.tileHeight()});
    }
    return resources;
}

// Groups of resource indices, each group the resources linked by small gaps.
std::vector<std::vector<std::size_t>> group(const std::vector<Footprint>& resources) {
    std::vector<std::size_t> root(resources.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&root](std::size_t i) {
        while (root[i] != i) {
            i = root[i] = root[root[i]];
        }
        return i;
    };
    for (std::size_t i = 0; i < resources.size(); ++i) {
        for (std::size_t j = i + 1; j < resources.size(); ++j) {
            if (tile_gap(resources[i], resources[j]) <= same_base_gap) {
                root[find(i)] = find(j);
            }
        }
    }
    std::vector<std::vector<std::size_t>> groups;
    std::vector<long> group_of(resources.size(), -1);
    for (std::size_t i = 0; i < resources.size(); ++i) {
        std::size_t r = find(i);
        if (group_of[r] < 0) {
            group_of[r] = static_cast<long>(groups.size());
            groups.emplace_back();
        }
        groups[static_cast<std::size_t>(group_of[r])].push_back(i);
    }
    return groups;
}

bool site_is_free(const sim::Map& map, const Footprint& site, const std::vector<Footprint>& resources) {
    for (int y = site.tile.y(); y < site.tile.y() + site.height; ++y) {
        for (int x = site.tile.x(); x < site.tile.x() + site.width; ++x) {
            if (!map.is_buildable(x, y)) {
                return false;
            }
        }
    }
    for (const Footprint& resource : resources) {
        if (tile_gap(site, resource) < depot_gap) {
            return false;
        }
    }
    return true;
}

// The free site nearest (in summed squared distance) to the group's resources.
std::optional<BWAPI::TilePosition> depot_site(const sim::Map& map, const std::vector<std::size_t>& members,
                                              const std::vector<Footprint>& resources) {
    BWAPI::UnitType nexus = BWAPI::UnitTypes::Protoss_Nexus;
    int left = map.width, top = map.height, right = 0, bottom = 0;
    for (std::size_t i : members) {
        left = std::min(left, resources[i].tile.x());
        top = std::min(top, resources[i].tile.y());
        right = std::max(right, resources[i].tile.x() + resources[i].width);
        bottom = std::max(bottom, resources[i].tile.y() + resources[i].height);
    }
    std::optional<BWAPI::TilePosition> best;
    long best_score = std::numeric_limits<long>::max();
    for (int y = top - search_margin; y <= bottom + search_margin; ++y) {
        for (int x = left - search_margin; x <= right + search_margin; ++x) {
            Footprint site{{x, y}, nexus.tileWidth(), nexus.tileHeight()};
            if (!site_is_free(map, site, resources)) {
                continue;
            }
            long score = 0;
            for (std::size_t i : members) {
                long dx = site.centre().x() - resources[i].centre().x();
                long dy = site.centre().y() - resources[i].centre().y();
                score += dx * dx + dy * dy;
            }
            if (score < best_score) {
                best = site.tile;
                best_score = score;
            }
        }
    }
    return best;
}

BWAPI::Position depot_centre(BWAPI::TilePosition depot) {
    BWAPI::UnitType nexus = BWAPI::UnitTypes::Protoss_Nexus;
    return {depot.x() * 32 + nexus.tileWidth() * 16, depot.y() * 32 + nexus.tileHeight() * 16};
}

std::optional<BWAPI::TilePosition> start_of(const sim::Map& map, const std::vector<std::size_t>& members,
                                            const std::vector<Footprint>& resources) {
    for (BWAPI::TilePosition start : map.start_locations) {
        for (std::size_t i : members) {
            if (depot_centre(start).getDistance(resources[i].centre()) <= start_reach) {
                return start;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<Base> find_bases(const sim::Map& map) {
    std::vector<Footprint> resources = resources_of(map);
    std::vector<Base> bases;
    for (const std::vector<std::size_t>& members : group(resources)) {
        std::optional<BWAPI::TilePosition> depot = start_of(map, members, resources);
        if (!depot) {
            depot = depot_site(map, members, resources);
        }
        if (depot) {
            bases.push_back({*depot, depot_centre(*depot)});
        }
    }
    return bases;
}

} // namespace opponent::detail
