#pragma once
// The rule for a resource depot's site on a map as it is at the start of a game. The base
// search keeps to it, so that a depot can be built at every base location it finds.
#include <vector>

#include "MapSnapshot.h"

namespace terrain {

constexpr int kDepotWidth = 4;  // tiles
constexpr int kDepotHeight = 3; // tiles
// The fewest tiles that must lie between a resource depot and any mineral field or geyser.
constexpr int kResourceSpacing = 3;

// Where a resource depot may stand on the map as it is at the start of a game: the footprint
// lies on the map, on buildable tiles, on no resource, and at least kResourceSpacing tiles
// from every mineral field and geyser.
class DepotPlacement {
public:
    explicit DepotPlacement(const MapSnapshot& map);

    // Whether a depot may stand with its top-left tile at (x, y).
    bool is_legal(int x, int y) const;

private:
    // Forbidden tiles in the rectangle [0, x) x [0, y), for O(1) footprint tests.
    int forbidden_before(int x, int y) const { return sums_[y * (width_ + 1) + x]; }

    int width_;
    int height_;
    std::vector<int> sums_;
};

} // namespace terrain
