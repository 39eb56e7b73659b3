#pragma once

namespace BWAPI {

class TilePosition;

// A point on the map in pixels.
class Position {
public:
    constexpr Position() = default;
    constexpr Position(int x, int y) : x_(x), y_(y) {}
    // The top-left pixel of the tile.
    explicit Position(const TilePosition& tile);

    int x() const { return x_; }
    int y() const { return y_; }

    // Inside the current map (or inside the largest possible map when no game is set).
    bool isValid() const;
    double getDistance(const Position& other) const;
    // The game's integer octagonal approximation of the distance.
    int getApproxDistance(const Position& other) const;
    // Ground connectivity between the two points on the current map.
    bool hasPath(const Position& destination) const;

    bool operator==(const Position& o) const { return x_ == o.x_ && y_ == o.y_; }
    bool operator!=(const Position& o) const { return !(*this == o); }
    bool operator<(const Position& o) const { return x_ < o.x_ || (x_ == o.x_ && y_ < o.y_); }
    Position operator+(const Position& o) const { return {x_ + o.x_, y_ + o.y_}; }
    Position operator-(const Position& o) const { return {x_ - o.x_, y_ - o.y_}; }
    // Integer division, rounding toward zero.
    Position operator/(int d) const { return {x_ / d, y_ / d}; }
    Position operator*(int m) const { return {x_ * m, y_ * m}; }

private:
    int x_ = 0;
    int y_ = 0;
};

// A build tile of 32x32 pixels.
class TilePosition {
public:
    constexpr TilePosition() = default;
    constexpr TilePosition(int x, int y) : x_(x), y_(y) {}
    // The tile that holds the pixel.
    explicit TilePosition(const Position& p);

    int x() const { return x_; }
    int y() const { return y_; }

    bool isValid() const;
    double getDistance(const TilePosition& other) const;

    bool operator==(const TilePosition& o) const { return x_ == o.x_ && y_ == o.y_; }
    bool operator!=(const TilePosition& o) const { return !(*this == o); }
    bool operator<(const TilePosition& o) const { return x_ < o.x_ || (x_ == o.x_ && y_ < o.y_); }

private:
    int x_ = 0;
    int y_ = 0;
};

constexpr int TILE_SIZE = 32;
// No map is larger than this many tiles on a side.
constexpr int MAX_MAP_TILES = 256;

// Sentinels: distinct values outside every map; the tile sentinels convert to invalid pixel
// positions that equal none of the pixel sentinels.
namespace Positions {
inline constexpr Position Invalid{32000, 32000};
inline constexpr Position None{32000, 32032};
inline constexpr Position Unknown{32000, 32064};
} // namespace Positions

namespace TilePositions {
inline constexpr TilePosition Invalid{1001, 1001};
inline constexpr TilePosition None{1001, 1002};
inline constexpr TilePosition Unknown{1001, 1003};
} // namespace TilePositions

} // namespace BWAPI
