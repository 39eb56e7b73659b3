/*
 * Cuts the walkable tiles into areas by a priority flood over the clearance values, which are
 * squared distances from the walls. Flood first seeds an area on every plateau that no neighbour
 * of its level overtops. It then pops tiles highest clearance first, each claiming its unlabelled
 * neighbours of the same level for its own area. Where two floods meet, the meeting either unites
 * their areas in the disjoint sets or is kept as a contact. finish turns the surviving
 * representatives into compact ids and the contacts into a sorted frontier without duplicates.
 */
#include "Watershed.h"

#include <algorithm>
#include <queue>
#include <tuple>

#include <rules/DisjointSets.h>
#include <rules/Steps.h>

namespace terrain {

namespace {

struct QueueEntry {
    std::int32_t clearance;
    std::uint32_t order;
    int tile;
};

// Highest clearance first; among equals, first come first served, so that floods that enter a
// passage of even width from both ends meet halfway.
struct FloodsLater {
    // std::priority_queue pops the entry that nothing follows, so true means a pops after b: lower
    // clearance, or later push at equal clearance.
    bool operator()(const QueueEntry& a, const QueueEntry& b) const {
        if (a.clearance != b.clearance) {
            return a.clearance < b.clearance;
        }
        return a.order > b.order;
    }
};

// Holds references to the map, clearance and params, so they must outlive it; label_ keeps each
// tile's first area, and find maps it to the current representative.
class Flood {
public:
    Flood(const MapSnapshot& map, const std::vector<std::int32_t>& clearance, const WatershedParams& params)
        : map_(map), clearance_(clearance), params_(params), label_(map.walkable.size(), -1) {}

    AreaPartition run() {
        plant_seeds();
        flow();
        return finish();
    }

private:
    bool walkable(int x, int y) const { return map_.is_walkable(x, y); }
    int level_of(int tile) const { return map_.ground_level[tile]; }

    template <class Visit>
    void for_each_neighbour(int tile, const Visit& visit) const {
        const int x = tile % map_.width, y = tile / map_.width;
        rules::for_each_step(
            x, y, [this](int nx, int ny) { return walkable(nx, ny); },
            [&](int nx, int ny) { visit(map_.index(nx, ny)); });
    }

    int new_area(int tile) {
        const int id = areas_.add();
        peak_.push_back(clearance_[tile]);
        size_.push_back(0);
        return id;
    }

    int find(int area) { return areas_.find(area); }

    // Only unlabelled tiles are claimed, by plant_seeds through seen and by flow through the label
    // check, so no tile enters the queue twice.
    void claim(int tile, int area) {
        label_[tile] = area;
        ++size_[area];
        queue_.push({clearance_[tile], order_++, tile});
    }

    // Every plateau of equal clearance on one level with no higher neighbour on that level
    // starts an area.
    void plant_seeds() {
        // Every tile walked in any plateau is marked, so a plateau that is not highest is walked
        // once and never seeded from another of its tiles.
        std::vector<std::uint8_t> seen(label_.size(), 0);
        std::vector<int> plateau;
        for (int start = 0; start < static_cast<int>(label_.size()); ++start) {
            if (!map_.walkable[start] || seen[start]) {
                continue;
            }
            plateau.assign(1, start);
            seen[start] = 1;
            bool highest = true;
            for (std::size_t i = 0; i < plateau.size(); ++i) {
                for_each_neighbour(plateau[i], [&](int n) {
                    if (level_of(n) != level_of(start)) {
                        return;
                    }
                    // The walk goes on after a higher neighbour is found, so the whole plateau is
                    // marked seen.
                    if (clearance_[n] > clearance_[start]) {
                        highest = false;
                    } else if (clearance_[n] == clearance_[start] && !seen[n]) {
                        seen[n] = 1;
                        plateau.push_back(n);
                    }
                });
            }
            // Example: a plateau of 3 tiles at clearance 25 whose same-level neighbours are all
            // lower becomes one area of size 3 and peak 25.
            if (highest) {
                const int area = new_area(start);
                for (int tile : plateau) {
                    claim(tile, area);
                }
            }
        }
    }

    void flow() {
        while (!queue_.empty()) {
            const QueueEntry entry = queue_.top();
            queue_.pop();
            const int tile = entry.tile;
            for_each_neighbour(tile, [&](int n) {
                // Looked up per neighbour: a unite made for an earlier neighbour of this tile may
                // have changed its representative.
                const int area = find(label_[tile]);
                if (label_[n] < 0) {
                    // An unlabelled tile of another level is left for a flood of its own level and
                    // records no contact.
                    if (level_of(n) == level_of(tile)) {
                        claim(n, area);
                    }
                    return;
                }
                const int other = find(label_[n]);
                if (other == area) {
                    return;
                }
                // The meeting's width is the lower clearance of the two touching tiles.
                const std::int32_t height = std::min(clearance_[tile], clearance_[n]);
                if (level_of(n) == level_of(tile) && should_merge(area, other, height)) {
                    unite(area, other);
                } else {
                    // Meetings across levels always land here; a contact may later fall inside one
                    // area after other merges, which finish filters out.
                    contacts_.push_back({tile, n});
                }
            });
        }
    }

    bool is_small(int area) const {
        const double peak = params_.small_peak_clearance;
        // Example with the defaults: 12 tiles is small, and so is a 400-tile area of peak 3, since
        // peaks are squares and 3 < 2*2.
        return size_[area] < params_.small_area_tiles || peak_[area] < peak * peak;
    }

    bool should_merge(int a, int b, std::int32_t height) const {
        if (is_small(a) || is_small(b)) {
            return true;
        }
        const double ratio = params_.broad_ratio, open = params_.broad_clearance;
        // Parameters are in tiles, clearances squared, so both are squared. Example: peaks 100 and
        // 64 merge from a height of 0.49*64 = 31.36 (about 5.6 tiles against 8), or from 36
        // whatever the peaks.
        return height >= ratio * ratio * std::min(peak_[a], peak_[b]) || height >= open * open;
    }

    // The area with the higher peak absorbs the other one.
    void unite(int a, int b) {
        // Equal peaks go to the lower id, so the result does not depend on which side met the
        // other first.
        if (peak_[b] > peak_[a] || (peak_[b] == peak_[a] && b < a)) {
            std::swap(a, b);
        }
        areas_.attach(b, a);
        size_[a] += size_[b];
    }

    AreaPartition finish() {
        AreaPartition result;
        result.area_of_tile.assign(label_.size(), -1);
        std::vector<int> compact(static_cast<std::size_t>(areas_.size()), -1);
        for (std::size_t tile = 0; tile < label_.size(); ++tile) {
            if (label_[tile] < 0) {
                continue;
            }
            const int root = find(label_[tile]);
            if (compact[root] < 0) {
                compact[root] = result.area_count++;
            }
            result.area_of_tile[tile] = compact[root];
        }
        // A meeting is usually recorded from both sides, (t, n) and later (n, t); orienting each
        // pair with the lower area id first makes the copies equal, and the sort puts them side by
        // side for unique.
        for (const Contact& c : contacts_) {
            int a = c.tile_a, b = c.tile_b;
            if (result.area_of_tile[a] == result.area_of_tile[b]) {
                continue; // the areas merged later through another meeting
            }
            if (result.area_of_tile[a] > result.area_of_tile[b]) {
                std::swap(a, b);
            }
            result.frontier.push_back({a, b});
        }
        auto key = [&](const Contact& c) {
            return std::make_tuple(result.area_of_tile[c.tile_a], result.area_of_tile[c.tile_b], c.tile_a,
                                   c.tile_b);
        };
        std::sort(result.frontier.begin(), result.frontier.end(),
                  [&](const Contact& x, const Contact& y) { return key(x) < key(y); });
        result.frontier.erase(std::unique(result.frontier.begin(), result.frontier.end(),
                                          [](const Contact& x, const Contact& y) {
                                              return x.tile_a == y.tile_a && x.tile_b == y.tile_b;
                                          }),
                              result.frontier.end());
        return result;
    }

    const MapSnapshot& map_;
    const std::vector<std::int32_t>& clearance_;
    const WatershedParams& params_;
    std::vector<int> label_;
    rules::DisjointSets areas_{0}; // merged areas share a representative
    std::vector<std::int32_t> peak_;
    std::vector<int> size_;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, FloodsLater> queue_;
    std::uint32_t order_ = 0;
    std::vector<Contact> contacts_;
};

} // namespace

AreaPartition partition_areas(const MapSnapshot& map, const std::vector<std::int32_t>& clearance,
                              const WatershedParams& params) {
    return Flood(map, clearance, params).run();
}

} // namespace terrain
