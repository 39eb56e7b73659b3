/*
 * Computes, for each walkable tile, the exact squared distance to the nearest tile that is not
 * walkable ground of its own level. Each ground level on the map gets its own pass. clear_level
 * marks that level's tiles as far and every other tile as zero on a grid framed by blocked tiles.
 * It then runs transform_line down every column and along every row, which together give the
 * two-dimensional squared distance. Each pass writes only its own level's tiles, so passes never
 * overwrite each other, and unwalkable tiles keep 0.
 */
#include "Clearance.h"

#include <limits>

namespace terrain {

namespace {

// The starting value of each tile of the level being measured. The blocked frame puts a zero at
// both ends of every column, so the column pass replaces it on every tile and it never reaches the
// result.
constexpr std::int64_t kFar = std::numeric_limits<std::int32_t>::max() / 4;

// Exact one-dimensional squared distance transform by the lower envelope of parabolas:
// out[q] = min over p of (q - p)^2 + in[p].
void transform_line(const std::vector<std::int64_t>& in, std::vector<std::int64_t>& out,
                    std::vector<int>& apex, std::vector<double>& bound) {
    const int n = static_cast<int>(in.size());
    int k = 0;
    apex[0] = 0;
    bound[0] = -std::numeric_limits<double>::infinity();
    bound[1] = std::numeric_limits<double>::infinity();
    // The coordinate at which the parabolas rooted at q and at p give equal values.
    auto meet = [&](int q, int p) {
        return (static_cast<double>(in[q] + static_cast<std::int64_t>(q) * q) -
                static_cast<double>(in[p] + static_cast<std::int64_t>(p) * p)) /
               (2.0 * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, apex[k]);
        // Parabolas whose span the new one covers entirely are dropped. Example: in = [0, F, F]
        // with F huge. At q = 2 the parabola of 1 is dropped and the one of 2 takes over only near
        // F / 4, so the second loop gives out = [0, 1, 4].
        while (s <= bound[k]) {
            --k;
            s = meet(q, apex[k]);
        }
        ++k;
        apex[k] = q;
        bound[k] = s;
        bound[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (bound[k + 1] < q) {
            ++k;
        }
        const std::int64_t d = q - apex[k];
        out[q] = d * d + in[apex[k]];
    }
}

} // namespace

namespace {

// Squared distances, for the tiles of one level, to the nearest tile that is not walkable
// ground of that level (the map's edge included).
void clear_level(const MapSnapshot& map, int level, std::vector<std::int32_t>& clearance) {
    // A frame of blocked tiles around the map makes the edge count as a wall.
    const int w = map.width + 2, h = map.height + 2;
    std::vector<std::int64_t> grid(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const int i = map.index(x, y);
            grid[(y + 1) * w + (x + 1)] = map.walkable[i] && map.ground_level[i] == level ? kFar : 0;
        }
    }
    const int longest = w > h ? w : h;
    std::vector<std::int64_t> in, out;
    std::vector<int> apex(longest);
    std::vector<double> bound(longest + 1);

    in.resize(h);
    out.resize(h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            in[y] = grid[y * w + x];
        }
        transform_line(in, out, apex, bound);
        for (int y = 0; y < h; ++y) {
            grid[y * w + x] = out[y];
        }
    }
    in.resize(w);
    out.resize(w);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            in[x] = grid[y * w + x];
        }
        transform_line(in, out, apex, bound);
        for (int x = 0; x < w; ++x) {
            grid[y * w + x] = out[x];
        }
    }

    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const int i = map.index(x, y);
            if (map.walkable[i] && map.ground_level[i] == level) {
                clearance[i] = static_cast<std::int32_t>(grid[(y + 1) * w + (x + 1)]);
            }
        }
    }
}

} // namespace

std::vector<std::int32_t> squared_clearance(const MapSnapshot& map) {
    std::vector<std::int32_t> clearance(static_cast<std::size_t>(map.width) * map.height, 0);
    // Levels are bytes, so 256 flags cover them all. Only levels that hold walkable tiles get a
    // pass.
    bool seen[256] = {};
    for (std::size_t i = 0; i < map.walkable.size(); ++i) {
        if (map.walkable[i]) {
            seen[map.ground_level[i]] = true;
        }
    }
    for (int level = 0; level < 256; ++level) {
        if (seen[level]) {
            clear_level(map, level, clearance);
        }
    }
    return clearance;
}

} // namespace terrain
