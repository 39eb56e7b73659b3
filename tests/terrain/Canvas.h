#pragma once
// Draws the analysis's own input, for tests of the algorithm: everything starts unwalkable and
// rectangles of ground are opened on it.
#include <string>

#include "MapSnapshot.h"

namespace terrain_test {

class Canvas {
public:
    Canvas(int width, int height, std::string hash = "0123456789abcdef") {
        map_ = terrain::blank_snapshot(width, height);
        map_.name = "canvas";
        map_.file_name = "canvas.map";
        map_.hash = std::move(hash);
    }

    // Opens the tiles [x0, x1) x [y0, y1) as walkable ground of the level.
    Canvas& ground(int x0, int y0, int x1, int y1, int level = 0, bool buildable = true) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const int i = map_.index(x, y);
                map_.walkable[i] = 1;
                map_.buildable[i] = buildable;
                map_.ground_level[i] = static_cast<std::uint8_t>(level);
            }
        }
        return *this;
    }
    Canvas& wall(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const int i = map_.index(x, y);
                map_.walkable[i] = map_.buildable[i] = 0;
            }
        }
        return *this;
    }
    Canvas& mineral(int x, int y, int amount = 1500) {
        map_.resources.push_back({terrain::ResourceKind::MineralField, {x, y, 2, 1}, amount});
        return *this;
    }
    Canvas& geyser(int x, int y) {
        map_.resources.push_back({terrain::ResourceKind::Geyser, {x, y, 4, 2}, 5000});
        return *this;
    }
    Canvas& start(int x, int y) {
        map_.start_locations.emplace_back(x, y);
        return *this;
    }

    const terrain::MapSnapshot& map() const { return map_; }

private:
    terrain::MapSnapshot map_;
};

} // namespace terrain_test
