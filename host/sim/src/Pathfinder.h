#pragma once
// Ground paths over the walkable tiles of a map: A* over 8-connected tiles (no cutting of
// blocked corners), smoothed to straight walkable segments and cached by (start, goal) tile.
// A goal that several searches aim at gets a distance field, from which every further path to
// it is read off directly. Connected components answer reachability at once.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <sim/Map.h>

#include "Geometry.h"

namespace sim::detail {

using Path = std::vector<Point>;

class Pathfinder {
public:
    explicit Pathfinder(const Map& map);

    int width() const { return width_; }
    int height() const { return height_; }
    bool walkable(int tx, int ty) const;
    // The component of a walkable tile, -1 for unwalkable or off-map tiles.
    int component(int tx, int ty) const;
    // The walkable tile of the component nearest to (tx, ty); (tx, ty) itself when it fits.
    // component -1 accepts any walkable tile. Returns false when there is none.
    bool nearest_tile(int component, int& tx, int& ty) const;
    // Tile centres from the start tile to the goal tile, both walkable and connected; the
    // start tile's centre is left out.
    std::shared_ptr<const Path> find(int sx, int sy, int gx, int gy);
    // Whether the straight segment crosses walkable tiles only.
    bool line_walkable(Point a, Point b) const;

private:
    std::vector<int> search(int start, int goal);
    // The distance of every tile to the goal, for goals that many units head for.
    const std::vector<int>& field_to(int goal);
    std::vector<int> distance_field(int goal) const;
    std::vector<int> descend(const std::vector<int>& field, int start, int goal) const;
    Path smooth(const std::vector<int>& tiles) const;
    void compute_moves();

    int width_, height_;
    std::vector<std::uint8_t> walkable_;
    // Per tile, a bit per direction of dirs that a unit may step in (on the map, walkable,
    // and no blocked corner cut), and the index offset of each direction.
    std::vector<std::uint8_t> moves_;
    int offsets_[8];
    std::vector<std::uint64_t> heap_;
    // Ground components (the host's rules take the same steps): a path exists exactly when they match.
    std::vector<int> component_;
    // A* scratch space, reused between searches; stamps avoid clearing it.
    std::vector<int> cost_, parent_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t generation_ = 0;
    std::unordered_map<std::uint64_t, std::shared_ptr<const Path>> cache_;
    std::unordered_map<int, int> searches_to_goal_;
    std::unordered_map<int, std::vector<int>> fields_;
    std::vector<int> field_goals_; // least recently used first
};

} // namespace sim::detail
