/*
 * Marks the tiles a resource depot may not cover: unbuildable tiles and tiles within
 * depot_resource_gap of any resource. It then turns them into a running-sum table, so that
 * is_legal can count the marked tiles under any depot position with four lookups instead of
 * scanning the whole footprint.
 */
#include <rules/DepotPlacement.h>

#include <algorithm>

namespace rules {

DepotPlacement::DepotPlacement(const BaseMap& map)
    : width_(map.width), height_(map.height), depot_(depot_footprint({0, 0})),
      sums_(static_cast<std::size_t>(map.width + 1) * (map.height + 1), 0) {
    std::vector<std::uint8_t> forbidden(static_cast<std::size_t>(map.width) * map.height, 0);
    for (int i = 0; i < map.width * map.height; ++i) {
        forbidden[i] = !map.buildable[i];
    }
    // A depot tile inside the ring of depot_resource_gap tiles around a resource would leave
    // fewer tiles than that between the two.
    for (const Resource& r : map.resources) {
        const int left = std::max(0, r.area.x - depot_resource_gap);
        const int top = std::max(0, r.area.y - depot_resource_gap);
        // Right and bottom are exclusive and clamped to the map. For example, with a gap of 3, a
        // resource at x=10 of width 2 marks columns 7 through 14.
        const int right = std::min(map.width, r.area.x + r.area.width + depot_resource_gap);
        const int bottom = std::min(map.height, r.area.y + r.area.height + depot_resource_gap);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                forbidden[map.index(x, y)] = 1;
            }
        }
    }
    // The rows are filled top to bottom, so the three earlier entries that each new entry combines
    // are already set.
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            sums_[(y + 1) * (width_ + 1) + (x + 1)] = forbidden[map.index(x, y)] +
                                                      forbidden_before(x, y + 1) +
                                                      forbidden_before(x + 1, y) - forbidden_before(x, y);
        }
    }
}

bool DepotPlacement::is_legal(int x, int y) const {
    // A footprint running past the map edge is refused before the lookups, which keeps x2 and y2
    // inside the table.
    if (x < 0 || y < 0 || x + depot_.width > width_ || y + depot_.height > height_) {
        return false;
    }
    const int x2 = x + depot_.width, y2 = y + depot_.height;
    // Inclusion–exclusion over the four corners gives the number of marked tiles in the footprint;
    // any nonzero count makes the position illegal.
    return forbidden_before(x2, y2) - forbidden_before(x, y2) - forbidden_before(x2, y) +
               forbidden_before(x, y) ==
           0;
}

} // namespace rules
