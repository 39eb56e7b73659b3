#include <BWAPI/Game.h>
#include <BWAPI/Position.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace BWAPI {

namespace {
// The current map's size in tiles, or the largest possible map when no game is set.
std::pair<int, int> map_tiles() {
    if (Broodwar) {
        return {Broodwar->mapWidth(), Broodwar->mapHeight()};
    }
    return {MAX_MAP_TILES, MAX_MAP_TILES};
}

// Coordinates come from files and arithmetic as well as from the game, so no conversion may
// overflow: results beyond int are pinned to its range, which lies outside every map.
int clamp_to_int(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rounds toward minus infinity, so that a pixel left of or above the map never lands on tile 0.
int tile_of(int pixel) {
    std::int64_t p = pixel;
    return static_cast<int>(p >= 0 ? p / TILE_SIZE : (p - (TILE_SIZE - 1)) / TILE_SIZE);
}
} // namespace

Position::Position(const TilePosition& tile)
    : x_(clamp_to_int(std::int64_t{tile.x()} * TILE_SIZE)),
      y_(clamp_to_int(std::int64_t{tile.y()} * TILE_SIZE)) {}

bool Position::isValid() const {
    auto [width, height] = map_tiles();
    return x_ >= 0 && y_ >= 0 && tile_of(x_) < width && tile_of(y_) < height;
}

double Position::getDistance(const Position& other) const {
    double dx = static_cast<double>(x_) - other.x_, dy = static_cast<double>(y_) - other.y_;
    return std::sqrt(dx * dx + dy * dy);
}

// The game's octagonal estimate: exact along the axes, within a few percent elsewhere.
int Position::getApproxDistance(const Position& other) const {
    std::int64_t min = std::llabs(std::int64_t{x_} - other.x_);
    std::int64_t max = std::llabs(std::int64_t{y_} - other.y_);
    if (max < min) {
        std::swap(min, max);
    }
    if (min < (max >> 2)) {
        return clamp_to_int(max);
    }
    std::int64_t min_calc = (3 * min) >> 3;
    return clamp_to_int((min_calc >> 5) + min_calc + max - (max >> 4) - (max >> 6));
}

bool Position::hasPath(const Position& destination) const {
    if (!Broodwar || !isValid() || !destination.isValid()) {
        return false;
    }
    return Broodwar->hasPath(*this, destination);
}

TilePosition::TilePosition(const Position& p) : x_(tile_of(p.x())), y_(tile_of(p.y())) {}

bool TilePosition::isValid() const {
    auto [width, height] = map_tiles();
    return x_ >= 0 && y_ >= 0 && x_ < width && y_ < height;
}

double TilePosition::getDistance(const TilePosition& other) const {
    double dx = static_cast<double>(x_) - other.x_, dy = static_cast<double>(y_) - other.y_;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace BWAPI
