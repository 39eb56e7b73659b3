/*
 * Works out ground distances from one start tile to every tile. A tile is ground when at least
 * half of its 4 by 4 walk cells are walkable, and a bucket-queue Dijkstra spreads out from the
 * start at 32 for a side step and 45 for a diagonal one. The ground grid is held by a shared
 * pointer, so from_other_tile runs a new walk without reading the map again. Tiles not reached
 * keep unreachable, and to() gives the same for tiles off the map.
 */
#include "world/GroundDistances.h"

#include <array>
#include <utility>

#include <BWAPI/Game.h>

namespace vorn {

namespace {
constexpr int walk_tiles_per_side = 4;
constexpr int side_step = 32;
constexpr int corner_step = 45;
} // namespace

bool is_ground(int tile_x, int tile_y) {
    const BWAPI::Game* game = BWAPI::Broodwar;
    if (tile_x < 0 || tile_y < 0 || tile_x >= game->mapWidth() || tile_y >= game->mapHeight()) {
        return false;
    }
    int walkable = 0;
    for (int y = 0; y < walk_tiles_per_side; ++y) {
        for (int x = 0; x < walk_tiles_per_side; ++x) {
            walkable +=
                game->isWalkable(tile_x * walk_tiles_per_side + x, tile_y * walk_tiles_per_side + y) ? 1 : 0;
        }
    }
    // At least half: 8 walkable cells out of 16 make ground.
    return 2 * walkable >= walk_tiles_per_side * walk_tiles_per_side;
}

namespace {
// Laid out row by row at index y * width + x, the same layout walk_from indexes.
std::shared_ptr<const std::vector<char>> read_ground(int width, int height) {
    auto ground = std::make_shared<std::vector<char>>(static_cast<std::size_t>(width) *
                                                      static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            (*ground)[static_cast<std::size_t>(y * width + x)] = is_ground(x, y) ? 1 : 0;
        }
    }
    return ground;
}
} // namespace

GroundDistances::GroundDistances(BWAPI::TilePosition from)
    : GroundDistances(read_ground(BWAPI::Broodwar->mapWidth(), BWAPI::Broodwar->mapHeight()),
                      BWAPI::Broodwar->mapWidth(), BWAPI::Broodwar->mapHeight(), from) {}

GroundDistances::GroundDistances(std::shared_ptr<const Ground> ground, int width, int height,
                                 BWAPI::TilePosition from)
    : width_(width), height_(height), ground_(std::move(ground)),
      tiles_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), unreachable) {
    walk_from(from);
}

GroundDistances GroundDistances::from_other_tile(BWAPI::TilePosition from) const {
    if (!ground_) {
        // An object without a grid gives a default-constructed one instead of walking on a null
        // grid.
        return GroundDistances();
    }
    return GroundDistances(ground_, width_, height_, from);
}

void GroundDistances::walk_from(BWAPI::TilePosition from) {
    const Ground& ground = *ground_;
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y * width_ + x); };
    const auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && ground[index(x, y)];
    };
    // A start tile that is off the map or not ground leaves every tile unreachable.
    if (!open(from.x(), from.y())) {
        return;
    }
    // Dijkstra's walk with a bucket per distance instead of a heap: a step is never longer than
    // corner_step, so the tiles still to be walked always fit in corner_step + 1 buckets used
    // round. The distances are the same; the walk over a whole map costs a fifth.
    constexpr int bucket_count = corner_step + 1;
    std::array<std::vector<std::size_t>, bucket_count> buckets;
    tiles_[index(from.x(), from.y())] = 0;
    buckets[0].push_back(index(from.x(), from.y()));
    // waiting counts entries in all buckets, stale ones included, so the loop ends only when every
    // bucket is empty.
    std::size_t waiting = 1;
    for (int distance = 0; waiting > 0; ++distance) {
        std::vector<std::size_t>& bucket = buckets[static_cast<std::size_t>(distance % bucket_count)];
        // Subtracted up front: pushes made during the loop land in other buckets, because each
        // step adds 32 or 45, which is less than 46.
        waiting -= bucket.size();
        for (const std::size_t at : bucket) {
            if (tiles_[at] != distance) {
                continue; // reached by a shorter way after it was put here
            }
            const int x = static_cast<int>(at % static_cast<std::size_t>(width_));
            const int y = static_cast<int>(at / static_cast<std::size_t>(width_));
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const bool corner = dx != 0 && dy != 0;
                    // A diagonal step needs both side tiles open, so paths never cut a corner:
                    // reaching (x+1, y+1) needs (x+1, y) and (x, y+1).
                    if ((dx == 0 && dy == 0) || !open(x + dx, y + dy) ||
                        (corner && (!open(x + dx, y) || !open(x, y + dy)))) {
                        continue;
                    }
                    // Two tiles right and one down costs 32 + 45 = 77, less than the 96 of three
                    // side steps.
                    const int next = distance + (corner ? corner_step : side_step);
                    int& known = tiles_[index(x + dx, y + dy)];
                    // A tile that gets lower again is pushed again; its older entry is skipped
                    // later by the check above.
                    if (known == unreachable || next < known) {
                        known = next;
                        buckets[static_cast<std::size_t>(next % bucket_count)].push_back(
                            index(x + dx, y + dy));
                        ++waiting;
                    }
                }
            }
        }
        // Cleared so the bucket is empty when distance + 46 reuses it.
        bucket.clear();
    }
}

int GroundDistances::to(BWAPI::TilePosition tile) const {
    // Tiles off the map give unreachable instead of reading outside tiles_.
    if (tile.x() < 0 || tile.y() < 0 || tile.x() >= width_ || tile.y() >= height_) {
        return unreachable;
    }
    return tiles_[static_cast<std::size_t>(tile.y() * width_ + tile.x())];
}

} // namespace vorn
