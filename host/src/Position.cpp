#include <BWAPI/Game.h>
#include <BWAPI/Position.h>

#include <cmath>
#include <cstdlib>

namespace BWAPI {

namespace {
bool inside_map_pixels(int x, int y) {
    int width = MAX_MAP_TILES, height = MAX_MAP_TILES;
    if (Broodwar) {
        width = Broodwar->mapWidth();
        height = Broodwar->mapHeight();
    }
    return x >= 0 && y >= 0 && x < width * TILE_SIZE && y < height * TILE_SIZE;
}
} // namespace

Position::Position(const TilePosition& tile) : x_(tile.x() * TILE_SIZE), y_(tile.y() * TILE_SIZE) {}

bool Position::isValid() const { return inside_map_pixels(x_, y_); }

double Position::getDistance(const Position& other) const {
    double dx = x_ - other.x_, dy = y_ - other.y_;
    return std::sqrt(dx * dx + dy * dy);
}

int Position::getApproxDistance(const Position& other) const {
    int min = std::abs(x_ - other.x_);
    int max = std::abs(y_ - other.y_);
    if (max < min) {
        std::swap(min, max);
    }
    if (min < (max >> 2)) {
        return max;
    }
    int minCalc = (3 * min) >> 3;
    return (minCalc >> 5) + minCalc + max - (max >> 4) - (max >> 6);
}

bool Position::hasPath(const Position& destination) const {
    if (!Broodwar || !isValid() || !destination.isValid()) {
        return false;
    }
    return Broodwar->hasPath(*this, destination);
}

TilePosition::TilePosition(const Position& p)
    : x_(p.x() >= 0 ? p.x() / TILE_SIZE : -1 - (-p.x() - 1) / TILE_SIZE),
      y_(p.y() >= 0 ? p.y() / TILE_SIZE : -1 - (-p.y() - 1) / TILE_SIZE) {}

bool TilePosition::isValid() const { return inside_map_pixels(x_ * TILE_SIZE, y_ * TILE_SIZE); }

double TilePosition::getDistance(const TilePosition& other) const {
    double dx = x_ - other.x_, dy = y_ - other.y_;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace BWAPI
