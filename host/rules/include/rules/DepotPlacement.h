#pragma once
// The rule for a resource depot's site on a map as it is at the start of a game. The search for
// bases keeps to it, so that a depot can be built at every base location it finds.
#include <vector>

#include <rules/BaseMap.h>

namespace rules {

// Where a resource depot may stand on the map as it is at the start of a game: the footprint
// lies on the map, on buildable tiles, on no resource, and at least depot_resource_gap tiles
// from every mineral field and geyser.
class DepotPlacement {
public:
    explicit DepotPlacement(const BaseMap& map);

    // Whether a depot may stand with its top-left tile at (x, y).
    bool is_legal(int x, int y) const;

private:
    // Forbidden tiles in the rectangle [0, x) x [0, y), for O(1) footprint tests.
    int forbidden_before(int x, int y) const { return sums_[y * (width_ + 1) + x]; }

    int width_;
    int height_;
    Footprint depot_; // the depot's size
    std::vector<int> sums_;
};

} // namespace rules
