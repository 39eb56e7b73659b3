/*
 * Turns the frontier between areas into chokepoints. For each pair of areas, the contacts (pairs
 * of tiles across the border) are grouped into passages of contacts whose tiles touch, and each
 * passage becomes one shape. The loop relies on the frontier being sorted so that a pair's
 * contacts are contiguous. A shape's centre is the midpoint nearest the mean of its contacts'
 * midpoints, and its width is the widest spread between two midpoints plus one tile.
 */
#include "Chokepoints.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <rules/DisjointSets.h>

namespace terrain {

namespace {

struct Point {
    double x;
    double y;
};

// Two tiles touch when they are equal or neighbours in any of the eight directions.
bool tiles_touch(const MapSnapshot& map, int a, int b) {
    return std::abs(a % map.width - b % map.width) <= 1 && std::abs(a / map.width - b / map.width) <= 1;
}

bool contacts_touch(const MapSnapshot& map, const Contact& p, const Contact& q) {
    return tiles_touch(map, p.tile_a, q.tile_a) || tiles_touch(map, p.tile_a, q.tile_b) ||
           tiles_touch(map, p.tile_b, q.tile_a) || tiles_touch(map, p.tile_b, q.tile_b);
}

// The pixel halfway between the centres of a contact's two tiles.
Point midpoint(const MapSnapshot& map, const Contact& c) {
    const int w = map.width;
    // Each coordinate is the sum of the two tile coordinates times 16, plus 16. Tiles (2, 5) and
    // (3, 5) give x = (2 + 3) * 16 + 16 = 96.
    return {(c.tile_a % w + c.tile_b % w) * 16.0 + 16.0, (c.tile_a / w + c.tile_b / w) * 16.0 + 16.0};
}

ChokepointShape shape_of(const MapSnapshot& map, const AreaPartition& areas,
                         const std::vector<Contact>& passage) {
    std::vector<Point> points;
    Point mean{0, 0};
    for (const Contact& c : passage) {
        points.push_back(midpoint(map, c));
        mean.x += points.back().x;
        mean.y += points.back().y;
    }
    mean.x /= static_cast<double>(points.size());
    mean.y /= static_cast<double>(points.size());

    // The frontier point nearest to the mean always lies on the frontier itself, also where the
    // frontier bends.
    std::size_t best = 0;
    // The extent is the largest distance between any two midpoints and is found in the same pass;
    // this is quadratic in the passage's contact count.
    double best_distance = -1, extent = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = std::hypot(points[i].x - mean.x, points[i].y - mean.y);
        if (best_distance < 0 || d < best_distance) {
            best_distance = d;
            best = i;
        }
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            extent = std::max(extent, std::hypot(points[i].x - points[j].x, points[i].y - points[j].y));
        }
    }
    ChokepointShape shape;
    // The area pair is read from the first contact; every contact in a passage shares it.
    shape.area_a = areas.area_of_tile[passage.front().tile_a];
    shape.area_b = areas.area_of_tile[passage.front().tile_b];
    shape.centre = BWAPI::Position(static_cast<int>(points[best].x), static_cast<int>(points[best].y));
    // One tile (32 pixels) is added, so a passage of a single contact is 32 wide.
    shape.width = extent + 32.0;
    return shape;
}

} // namespace

std::vector<ChokepointShape> find_chokepoints(const MapSnapshot& map, const AreaPartition& areas) {
    std::vector<ChokepointShape> chokepoints;
    const std::vector<Contact>& frontier = areas.frontier;
    std::size_t begin = 0;
    while (begin < frontier.size()) {
        // The contacts of one pair of areas lie next to each other in the sorted frontier.
        const int a = areas.area_of_tile[frontier[begin].tile_a];
        const int b = areas.area_of_tile[frontier[begin].tile_b];
        std::size_t end = begin;
        while (end < frontier.size() && areas.area_of_tile[frontier[end].tile_a] == a &&
               areas.area_of_tile[frontier[end].tile_b] == b) {
            ++end;
        }
        const int count = static_cast<int>(end - begin);
        // Every pair of contacts is compared, so contacts linked through a chain of touching ones
        // end up in one passage.
        rules::DisjointSets touching(count);
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (contacts_touch(map, frontier[begin + i], frontier[begin + j])) {
                    touching.unite(i, j);
                }
            }
        }
        // Passages in order of their first contact.
        std::vector<std::vector<Contact>> passages;
        for (const std::vector<int>& set : touching.sets()) {
            std::vector<Contact>& passage = passages.emplace_back();
            for (int i : set) {
                passage.push_back(frontier[begin + i]);
            }
        }
        for (const auto& passage : passages) {
            chokepoints.push_back(shape_of(map, areas, passage));
        }
        begin = end;
    }
    return chokepoints;
}

} // namespace terrain
