/*
 * Finds ground paths over the tile grid and turns them into short lists of pixel waypoints. The
 * constructor labels the connected walkable regions. It also works out, for each tile, which of
 * the eight steps are allowed, and it bans diagonal steps that would cut a corner. find first
 * looks in a cache keyed by start and goal. On a miss it runs A* with octile costs, or, for a goal
 * asked for often, reads the path off a full distance field to that goal; these fields are kept in
 * a set capped by memory that drops the least recently used first. Either chain of tiles is then
 * cut down to the tiles where a straight walkable line breaks.
 */
#include "Pathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <rules/GroundComponents.h>

namespace sim::detail {

namespace {
// Straight steps cost 10 and diagonals 14, close to 10 times the square root of two, so all costs
// stay whole numbers.
constexpr int straight_cost = 10;
constexpr int diagonal_cost = 14;
// When the path cache reaches this many entries it is emptied whole, not trimmed.
constexpr std::size_t cache_limit = 8192;
// A goal's first four searches use A*; from the fifth on, find builds or reuses that goal's
// distance field.
constexpr int field_threshold = 4; // searches to one goal before it gets a field
// The memory the kept fields may take, the least recently used dropped first. Only time
// depends on it: a goal's path is read off its field whether the field was kept or made again.
constexpr std::size_t field_budget_bytes = std::size_t{16} << 20;
constexpr std::size_t min_fields = 16;
constexpr int unreached = 1 << 30;
// The four straight directions first, then the four diagonals.
constexpr int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// The exact cost on open ground. For dx=3 and dy=1 it gives 10*3 + 4*1 = 34, which is one diagonal
// plus two straight steps (14 + 20). It never overestimates, so A* finds the cheapest path.
int octile(int ax, int ay, int bx, int by) {
    int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    return straight_cost * std::max(dx, dy) + (diagonal_cost - straight_cost) * std::min(dx, dy);
}

int step_cost(int direction) {
    return direction >= 4 ? diagonal_cost : straight_cost;
}

Point tile_centre(int tx, int ty) {
    return {tx * 32.0 + 16.0, ty * 32.0 + 16.0};
}
} // namespace

// The scratch arrays cost_, parent_ and stamp_ are sized once here and reused by every search, so
// searches cannot run at the same time.
Pathfinder::Pathfinder(const Map& map)
    : width_(map.width), height_(map.height), walkable_(map.walkable),
      component_(rules::ground_components(width_, height_, walkable_)), cost_(walkable_.size(), 0),
      parent_(walkable_.size(), -1), stamp_(walkable_.size(), 0) {
    compute_moves();
}

// Anything off the map counts as unwalkable, so no neighbour step can leave the grid.
bool Pathfinder::walkable(int tx, int ty) const {
    return tx >= 0 && ty >= 0 && tx < width_ && ty < height_ &&
           walkable_[static_cast<std::size_t>(ty * width_ + tx)];
}

int Pathfinder::component(int tx, int ty) const {
    return walkable(tx, ty) ? component_[static_cast<std::size_t>(ty * width_ + tx)] : -1;
}

void Pathfinder::compute_moves() {
    moves_.assign(walkable_.size(), 0);
    for (int i = 0; i < 8; ++i) {
        // offsets_ turn a direction into an index change: (1,1) on a map 64 tiles wide is +65. A
        // step never wraps into the next row, since the masks only allow steps onto tiles on the
        // map.
        offsets_[i] = dirs[i][1] * width_ + dirs[i][0];
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!walkable(x, y)) {
                continue;
            }
            unsigned mask = 0;
            for (int i = 0; i < 8; ++i) {
                int dx = dirs[i][0], dy = dirs[i][1];
                bool diagonal = dx && dy;
                // A diagonal step needs both tiles beside it walkable, so paths never squeeze past
                // a corner.
                if (walkable(x + dx, y + dy) && (!diagonal || (walkable(x + dx, y) && walkable(x, y + dy)))) {
                    mask |= 1u << i;
                }
            }
            moves_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(mask);
        }
    }
}

// A negative component accepts any walkable tile. On success tx and ty are overwritten; on failure
// they keep the values they came in with.
bool Pathfinder::nearest_tile(int component, int& tx, int& ty) const {
    auto fits = [&](int x, int y) {
        return walkable(x, y) && (component < 0 || this->component(x, y) == component);
    };
    if (fits(tx, ty)) {
        return true;
    }
    int cx = std::clamp(tx, 0, std::max(0, width_ - 1)), cy = std::clamp(ty, 0, std::max(0, height_ - 1));
    int limit = std::max(width_, height_);
    // The rings grow by Chebyshev radius. In the first ring that holds a fitting tile, the tile
    // nearest to the original point by squared distance wins, and ties go to the first one found
    // in row order.
    for (int r = 0; r <= limit; ++r) {
        long best = -1;
        int bx = 0, by = 0;
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                if (std::max(std::abs(x - cx), std::abs(y - cy)) != r || !fits(x, y)) {
                    continue;
                }
                long d = static_cast<long>(x - tx) * (x - tx) + static_cast<long>(y - ty) * (y - ty);
                if (best < 0 || d < best) {
                    best = d, bx = x, by = y;
                }
            }
        }
        if (best >= 0) {
            tx = bx, ty = by;
            return true;
        }
    }
    return false;
}

std::shared_ptr<const Path> Pathfinder::find(int sx, int sy, int gx, int gy) {
    // Start and goal are row-major tile indices packed into one 64-bit key: start 130 and goal 7
    // give (130 << 32) | 7.
    int start = sy * width_ + sx, goal = gy * width_ + gx;
    std::uint64_t key = (static_cast<std::uint64_t>(start) << 32) | static_cast<std::uint32_t>(goal);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        return it->second;
    }
    if (cache_.size() >= cache_limit) {
        cache_.clear();
    }
    std::vector<int> tiles;
    // A goal's counter only rises on cache misses while the goal has no field.
    if (fields_.count(goal) || ++searches_to_goal_[goal] > field_threshold) {
        tiles = descend(field_to(goal), start, goal);
    } else {
        tiles = search(start, goal);
    }
    // An unreachable goal gives no tiles and a start on the goal gives one tile; both smooth to an
    // empty path, which is cached like any other.
    auto path = std::make_shared<const Path>(smooth(tiles));
    cache_.emplace(key, path);
    return path;
}

std::vector<int> Pathfinder::search(int start, int goal) {
    if (start == goal) {
        return {start};
    }
    // Raising the generation marks every tile as unvisited without clearing cost_ and parent_. The
    // stamps are only reset when the generation wraps to zero.
    if (++generation_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        generation_ = 1;
    }
    // Heap keys pack (estimate, distance left, tile): among equal estimates the one nearest to
    // the goal goes first, which keeps the search from spreading over open ground.
    auto pack = [](int estimate, int left, int tile) {
        // Bits 40 and up hold the estimate, bits 20 to 39 the distance left and bits 0 to 19 the
        // tile, so tile indices and heuristics must stay below 2^20 (1048576).
        return static_cast<std::uint64_t>(estimate) << 40 | static_cast<std::uint64_t>(left) << 20 |
               static_cast<std::uint64_t>(tile);
    };
    // std::greater turns the standard max-heap functions into a min-heap on the packed key.
    const auto later = std::greater<std::uint64_t>();
    heap_.clear();
    int gx = goal % width_, gy = goal / width_;
    auto s = static_cast<std::size_t>(start);
    stamp_[s] = generation_;
    cost_[s] = 0;
    parent_[s] = -1;
    int start_h = octile(start % width_, start / width_, gx, gy);
    heap_.push_back(pack(start_h, start_h, start));
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        std::uint64_t top = heap_.back();
        heap_.pop_back();
        int cur = static_cast<int>(top & 0xFFFFF);
        int left = static_cast<int>((top >> 20) & 0xFFFFF);
        int estimate = static_cast<int>(top >> 40);
        int cur_cost = cost_[static_cast<std::size_t>(cur)];
        // estimate minus left is the cost the tile had when the entry was pushed. If that is more
        // than its current cost, a cheaper route has arrived since, and this entry is stale.
        if (estimate - left > cur_cost) {
            continue; // a stale entry
        }
        // Stopping when the goal is popped is enough, because the octile estimate never
        // overestimates, so the goal's cost is final by then.
        if (cur == goal) {
            break;
        }
        unsigned mask = moves_[static_cast<std::size_t>(cur)];
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) {
                continue;
            }
            int n = cur + offsets_[i];
            auto ni = static_cast<std::size_t>(n);
            int c = cur_cost + step_cost(i);
            // A tile is opened again whenever a cheaper cost reaches it, and its old heap entry
            // becomes stale.
            if (stamp_[ni] == generation_ && cost_[ni] <= c) {
                continue;
            }
            stamp_[ni] = generation_;
            cost_[ni] = c;
            parent_[ni] = cur;
            int h = octile(n % width_, n / width_, gx, gy);
            heap_.push_back(pack(c + h, h, n));
            std::push_heap(heap_.begin(), heap_.end(), later);
        }
    }
    std::vector<int> tiles;
    // If the goal was never stamped in this generation, it is out of reach and no tiles are
    // returned.
    if (stamp_[static_cast<std::size_t>(goal)] != generation_) {
        return tiles;
    }
    for (int t = goal; t != -1; t = parent_[static_cast<std::size_t>(t)]) {
        tiles.push_back(t);
    }
    std::reverse(tiles.begin(), tiles.end());
    return tiles;
}

// Fields are stored by goal, and field_goals_ lists the goals ordered from oldest use to newest.
const std::vector<int>& Pathfinder::field_to(int goal) {
    auto it = fields_.find(goal);
    if (it != fields_.end()) {
        // Most recently used last: a goal in use keeps its field.
        field_goals_.erase(std::find(field_goals_.begin(), field_goals_.end(), goal));
        field_goals_.push_back(goal);
        return it->second;
    }
    // The cap is the number of whole fields that fit the budget, but never fewer than 16. With
    // 4-byte ints, a 256 by 256 map has 65536 tiles, so each field takes 256 KiB and 64 fields fit
    // in 16 MiB.
    if (field_goals_.size() >=
        std::max(min_fields,
                 field_budget_bytes / (sizeof(int) * std::max<std::size_t>(1, walkable_.size())))) {
        fields_.erase(field_goals_.front());
        field_goals_.erase(field_goals_.begin());
    }
    field_goals_.push_back(goal);
    return fields_.emplace(goal, distance_field(goal)).first->second;
}

// Dijkstra with a ring of buckets, one per distance modulo the dearest step: the steps cost 10
// or 14, so the tiles waiting to be settled all lie within 14 of the nearest one. A distance
// field does not depend on the order in which tiles of equal distance are settled.
std::vector<int> Pathfinder::distance_field(int goal) const {
    constexpr int ring = diagonal_cost + 1;
    std::vector<int> field(walkable_.size(), unreached);
    std::vector<int> buckets[ring];
    // waiting counts queued entries, stale ones included, so the loop ends only once every bucket
    // is empty.
    std::size_t waiting = 1;
    field[static_cast<std::size_t>(goal)] = 0;
    buckets[0].push_back(goal);
    for (int d = 0; waiting > 0; ++d) {
        std::vector<int>& bucket = buckets[d % ring];
        // Tiles added to this bucket while it is settled lie farther on: none, as steps cost 10+.
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            const int cur = bucket[i];
            --waiting;
            // An entry whose tile has since been given a lower distance is stale and is skipped.
            if (field[static_cast<std::size_t>(cur)] != d) {
                continue;
            }
            const unsigned mask = moves_[static_cast<std::size_t>(cur)];
            for (int dir = 0; dir < 8; ++dir) {
                if (!(mask & (1u << dir))) {
                    continue;
                }
                const int n = cur + offsets_[dir];
                const int c = d + step_cost(dir);
                if (c < field[static_cast<std::size_t>(n)]) {
                    field[static_cast<std::size_t>(n)] = c;
                    // Each improvement queues a new entry instead of moving the old one.
                    buckets[c % ring].push_back(n);
                    ++waiting;
                }
            }
        }
        // Cleared after settling so that the bucket can be reused 15 distances later.
        bucket.clear();
    }
    return field;
}

// Steps down the field from the start, always to the neighbour nearest to the goal.
std::vector<int> Pathfinder::descend(const std::vector<int>& field, int start, int goal) const {
    std::vector<int> tiles;
    // A start the field never reached, such as a tile in another ground component, gets no path.
    if (field[static_cast<std::size_t>(start)] >= unreached) {
        return tiles;
    }
    tiles.push_back(start);
    int cur = start;
    while (cur != goal) {
        int best = cur;
        unsigned mask = moves_[static_cast<std::size_t>(cur)];
        // Ties go to the earlier direction, so straight steps come before diagonals. Each step
        // lowers the field value by 10 or 14.
        for (int i = 0; i < 8; ++i) {
            int n = cur + offsets_[i];
            if ((mask & (1u << i)) &&
                field[static_cast<std::size_t>(n)] < field[static_cast<std::size_t>(best)]) {
                best = n;
            }
        }
        if (best == cur) {
            break; // cannot happen on a consistent field; stop rather than loop
        }
        cur = best;
        tiles.push_back(cur);
    }
    return tiles;
}

// Keeps only the tiles where the walkable straight line breaks.
Path Pathfinder::smooth(const std::vector<int>& tiles) const {
    Path path;
    // Fewer than two tiles need no waypoints. The start tile's centre is never added, and the last
    // tile's centre always is.
    if (tiles.size() < 2) {
        return path;
    }
    auto centre = [&](int t) { return tile_centre(t % width_, t / width_); };
    std::size_t anchor = 0;
    while (anchor + 1 < tiles.size()) {
        // Gallop ahead while the straight line holds, then narrow down between the last tile
        // seen and the first one hidden.
        Point from = centre(tiles[anchor]);
        std::size_t last = tiles.size() - 1;
        // The tile right after the anchor is taken as visible. The gallop then tests anchor+2, +4,
        // +8 and so on.
        std::size_t seen = anchor + 1, step = 1;
        std::size_t hidden = last + 1;
        while (seen + step <= last) {
            if (!line_walkable(from, centre(tiles[seen + step]))) {
                hidden = seen + step;
                break;
            }
            seen += step;
            step *= 2;
        }
        // If the gallop ran past the end without meeting a blocked line, the last tile is tested
        // directly.
        if (hidden == last + 1 && seen < last) {
            if (line_walkable(from, centre(tiles[last]))) {
                seen = last;
            } else {
                hidden = last;
            }
        }
        // A binary search for the farthest tile still in a straight walkable line from the anchor:
        // with seen 4 and hidden 8, the middle 6 is tested, then 5 or 7.
        while (hidden - seen > 1) {
            std::size_t middle = seen + (hidden - seen) / 2;
            if (line_walkable(from, centre(tiles[middle]))) {
                seen = middle;
            } else {
                hidden = middle;
            }
        }
        path.push_back(centre(tiles[seen]));
        anchor = seen;
    }
    return path;
}

bool Pathfinder::line_walkable(Point a, Point b) const {
    double len = distance(a, b);
    // The line is sampled at most every 4 pixels, so a line of 100 pixels takes 25 steps.
    int steps = std::max(1, static_cast<int>(std::ceil(len / 4.0)));
    int px = static_cast<int>(std::floor(a.x / 32)), py = static_cast<int>(std::floor(a.y / 32));
    if (!walkable(px, py)) {
        return false;
    }
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        int x = static_cast<int>(std::floor((a.x + (b.x - a.x) * t) / 32));
        int y = static_cast<int>(std::floor((a.y + (b.y - a.y) * t) / 32));
        if (x == px && y == py) {
            continue;
        }
        // When the line passes diagonally into a new tile, both tiles beside that corner must be
        // walkable, which is the same rule compute_moves applies to steps.
        if (!walkable(x, y) || (x != px && y != py && (!walkable(x, py) || !walkable(px, y)))) {
            return false;
        }
        px = x, py = y;
    }
    return true;
}

} // namespace sim::detail
