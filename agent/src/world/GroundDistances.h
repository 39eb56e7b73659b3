#pragma once
#include <memory>
#include <vector>

#include <BWAPI/Position.h>

namespace vorn {

// Walking distances over the ground of the current game's map from one build tile to every
// other, in pixels: a step to a side neighbour is 32, to a corner neighbour 45 (only where both
// side tiles can be walked, as units do not cut corners). A build tile is ground when at least
// half of its walk tiles can be walked, as the terrain analysis reads the map.
class GroundDistances {
public:
    static constexpr int unreachable = -1;

    GroundDistances() = default;
    // Reads the map's ground, then walks it from the tile.
    explicit GroundDistances(BWAPI::TilePosition from);

    // The distances from another tile over the ground this field read: reading the ground is
    // most of a field's cost.
    GroundDistances from_other_tile(BWAPI::TilePosition from) const;

    // The distance to the tile; unreachable off the map, on no ground or beyond reach.
    int to(BWAPI::TilePosition tile) const;
    int to(BWAPI::Position position) const { return to(BWAPI::TilePosition(position)); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    using Ground = std::vector<char>; // per build tile, row by row: 1 where units can stand

    GroundDistances(std::shared_ptr<const Ground> ground, int width, int height, BWAPI::TilePosition from);
    void walk_from(BWAPI::TilePosition from);

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const Ground> ground_;
    std::vector<int> tiles_;
};

// Whether ground units can stand on the build tile of the current game's map.
bool is_ground(int tile_x, int tile_y);

} // namespace vorn
