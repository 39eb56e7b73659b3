/*
 * Turns a BaseMap into base sites in stages. First, counted resources are joined into groups by
 * single linkage on tile_gap. Next, each start location claims the nearest unclaimed group. Then
 * each remaining group gets the legal depot tile with the smallest summed distance to its
 * resources. Finally, the sites are sorted row-major, and sites on the same tile merge into one,
 * adding their counts. Groups hold pointers into map.resources, so the map must outlive every
 * Group.
 */
#include <rules/BaseSites.h>

#include <algorithm>
#include <cmath>

#include <rules/DepotPlacement.h>
#include <rules/DisjointSets.h>

namespace rules {

namespace {

struct Group {
    // Pointers into BaseMap::resources. Only resources that passed counts() are stored here.
    std::vector<const Resource*> members;
    int mineral_fields = 0;
    int geysers = 0;
};

double distance(BWAPI::Position a, BWAPI::Position b) {
    return std::hypot(static_cast<double>(a.x() - b.x()), static_cast<double>(a.y() - b.y()));
}

bool counts(const Resource& r, const BaseParams& params) {
    // A geyser counts whatever its amount. A mineral field counts only from min_field_amount up,
    // so with the default of 10 a field holding 8 is dropped before grouping and can link nothing.
    return r.kind == ResourceKind::Geyser || r.amount >= params.min_field_amount;
}

// Groups by single linkage, in order of their first resource; only groups that make a base.
std::vector<Group> group_resources(const BaseMap& map, const BaseParams& params) {
    std::vector<const Resource*> kept;
    for (const Resource& r : map.resources) {
        if (counts(r, params)) {
            kept.push_back(&r);
        }
    }
    const int n = static_cast<int>(kept.size());
    DisjointSets linked(n);
    // Compares every pair of resources. This is single linkage: fields at x = 0, 7 and 14 with
    // 3-tile-wide footprints have gaps of 4, so all three join even though the outer two are 11
    // tiles apart.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (tile_gap(kept[i]->area, kept[j]->area) <= params.cluster_gap) {
                linked.unite(i, j);
            }
        }
    }
    std::vector<Group> groups;
    // sets() lists groups by their first kept resource, so group order follows the order of
    // map.resources.
    for (const std::vector<int>& set : linked.sets()) {
        Group& g = groups.emplace_back();
        for (int i : set) {
            g.members.push_back(kept[i]);
            (kept[i]->kind == ResourceKind::Geyser ? g.geysers : g.mineral_fields) += 1;
        }
    }
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [&](const Group& g) {
                                    // Drops groups with no mineral field (geysers alone) and
                                    // groups that are too small, such as two fields under the
                                    // default min_resources of 3.
                                    return g.mineral_fields == 0 ||
                                           static_cast<int>(g.members.size()) < params.min_resources;
                                }),
                 groups.end());
    return groups;
}

// The mean of the group's resources' centres.
void middle_of(const Group& g, double& x, double& y) {
    x = 0;
    y = 0;
    for (const Resource* r : g.members) {
        const BWAPI::Position c = centre_of(r->area);
        x += c.x();
        y += c.y();
    }
    // The divisor is never zero, because every group that survives grouping has at least one
    // mineral field.
    x /= g.members.size();
    y /= g.members.size();
}

class SiteSearch {
public:
    SiteSearch(const BaseMap& map, const BaseParams& params) : map_(map), params_(params), placement_(map) {}

    // The legal depot site nearest to the group's resources, on their level and ground.
    bool find(const Group& group, BWAPI::TilePosition& site) const {
        // Level and ground component are read from the first member's top-left tile alone.
        const Footprint& first = group.members.front()->area;
        const int level = map_.level(first.x, first.y);
        const int component = map_.components[map_.index(first.x, first.y)];
        // The bounding box of all members, in tiles, with right and bottom exclusive.
        int left = first.x, top = first.y, right = first.x + first.width, bottom = first.y + first.height;
        for (const Resource* r : group.members) {
            left = std::min(left, r->area.x);
            top = std::min(top, r->area.y);
            right = std::max(right, r->area.x + r->area.width);
            bottom = std::max(bottom, r->area.y + r->area.height);
        }
        const int margin = params_.search_margin;
        // -1 means no site has been found yet. Scores are sums of distances and are never
        // negative.
        double best = -1;
        for (int y = std::max(0, top - margin); y <= std::min(map_.height, bottom + margin); ++y) {
            for (int x = std::max(0, left - margin); x <= std::min(map_.width, right + margin); ++x) {
                // is_legal runs first and rejects footprints that leave the map, so on_ground's
                // unchecked components index stays in range.
                if (!placement_.is_legal(x, y) || !on_ground(x, y, level, component)) {
                    continue;
                }
                double score = 0;
                for (const Resource* r : group.members) {
                    score += distance(depot_centre({x, y}), centre_of(r->area));
                }
                // The strict < keeps the first site in row-major scan order on ties, so the result
                // does not depend on anything but the map.
                if (best < 0 || score < best) {
                    best = score;
                    site = BWAPI::TilePosition(x, y);
                }
            }
        }
        // False when no tile in the window is legal; find_base_sites then drops the group.
        return best >= 0;
    }

private:
    // Every tile of the depot's footprint must share the resources' level and ground component, so
    // the depot stands on ground connected to them.
    bool on_ground(int x, int y, int level, int component) const {
        const Footprint depot = depot_footprint({x, y});
        for (int ty = y; ty < y + depot.height; ++ty) {
            for (int tx = x; tx < x + depot.width; ++tx) {
                if (map_.level(tx, ty) != level || map_.components[map_.index(tx, ty)] != component) {
                    return false;
                }
            }
        }
        return true;
    }

    const BaseMap& map_;
    const BaseParams& params_;
    DepotPlacement placement_;
};

// The unclaimed group whose resources' middle lies nearest to the start depot, or -1.
int group_of_start(const std::vector<Group>& groups, const std::vector<bool>& claimed,
                   BWAPI::TilePosition start, const BaseParams& params) {
    const BWAPI::Position depot = depot_centre(start);
    int best = -1;
    // Starting at the claim limit means only groups within start_claim_distance (512 pixels by
    // default) can qualify. The <= lets a later, equally near group replace an earlier one.
    double best_distance = params.start_claim_distance;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        double x = 0, y = 0;
        middle_of(groups[i], x, y);
        const double d = std::hypot(depot.x() - x, depot.y() - y);
        if (!claimed[i] && d <= best_distance) {
            best = static_cast<int>(i);
            best_distance = d;
        }
    }
    return best;
}

} // namespace

std::vector<BaseSite> find_base_sites(const BaseMap& map, const BaseParams& params) {
    const std::vector<Group> groups = group_resources(map, params);
    std::vector<bool> claimed(groups.size(), false);
    std::vector<BaseSite> sites;
    // Starts are handled before any search, so a claimed group never gets a computed site. A start
    // with no group in reach keeps zero counts.
    for (const BWAPI::TilePosition& start : map.start_locations) {
        BaseSite site;
        site.tile = start;
        site.start = true;
        const int g = group_of_start(groups, claimed, start, params);
        if (g >= 0) {
            claimed[g] = true;
            site.mineral_fields = groups[g].mineral_fields;
            site.geysers = groups[g].geysers;
        }
        sites.push_back(site);
    }
    const SiteSearch search(map, params);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        BaseSite site;
        // An unclaimed group with no legal site in its window yields no base.
        if (claimed[i] || !search.find(groups[i], site.tile)) {
            continue;
        }
        site.mineral_fields = groups[i].mineral_fields;
        site.geysers = groups[i].geysers;
        sites.push_back(site);
    }
    // Row-major order: y first, then x, so (40, 5) comes before (3, 6).
    std::sort(sites.begin(), sites.end(), [](const BaseSite& a, const BaseSite& b) {
        return a.tile.y() != b.tile.y() ? a.tile.y() < b.tile.y() : a.tile.x() < b.tile.x();
    });
    // Two groups that share their best site make one base there.
    std::vector<BaseSite> merged;
    for (const BaseSite& site : sites) {
        // Sorting made equal tiles adjacent, so one pass merges them. The merged site is a start
        // if either one was.
        if (!merged.empty() && merged.back().tile == site.tile) {
            merged.back().start = merged.back().start || site.start;
            merged.back().mineral_fields += site.mineral_fields;
            merged.back().geysers += site.geysers;
        } else {
            merged.push_back(site);
        }
    }
    return merged;
}

} // namespace rules
