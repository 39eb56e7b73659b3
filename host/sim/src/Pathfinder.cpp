#include "Pathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>

namespace sim::detail {

namespace {
constexpr int straight_cost = 10;
constexpr int diagonal_cost = 14;
constexpr std::size_t cache_limit = 8192;
constexpr int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

int octile(int ax, int ay, int bx, int by) {
    int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    return straight_cost * std::max(dx, dy) + (diagonal_cost - straight_cost) * std::min(dx, dy);
}

Point tile_centre(int tx, int ty) {
    return {tx * 32.0 + 16.0, ty * 32.0 + 16.0};
}
} // namespace

Pathfinder::Pathfinder(const Map& map)
    : width_(map.width), height_(map.height), walkable_(map.walkable), component_(walkable_.size(), -1),
      cost_(walkable_.size(), 0), parent_(walkable_.size(), -1), stamp_(walkable_.size(), 0) {
    label_components();
}

bool Pathfinder::walkable(int tx, int ty) const {
    return tx >= 0 && ty >= 0 && tx < width_ && ty < height_ &&
           walkable_[static_cast<std::size_t>(ty * width_ + tx)];
}

int Pathfinder::component(int tx, int ty) const {
    return walkable(tx, ty) ? component_[static_cast<std::size_t>(ty * width_ + tx)] : -1;
}

// Components use the same moves as the search, so a path exists exactly when they match.
void Pathfinder::label_components() {
    int next = 0;
    std::vector<int> stack;
    for (int start = 0; start < width_ * height_; ++start) {
        if (!walkable_[static_cast<std::size_t>(start)] || component_[static_cast<std::size_t>(start)] >= 0) {
            continue;
        }
        component_[static_cast<std::size_t>(start)] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            int cur = stack.back();
            stack.pop_back();
            int cx = cur % width_, cy = cur / width_;
            for (const auto& d : dirs) {
                int nx = cx + d[0], ny = cy + d[1];
                if (!walkable(nx, ny) ||
                    (d[0] && d[1] && (!walkable(cx + d[0], cy) || !walkable(cx, cy + d[1])))) {
                    continue;
                }
                auto n = static_cast<std::size_t>(ny * width_ + nx);
                if (component_[n] < 0) {
                    component_[n] = next;
                    stack.push_back(static_cast<int>(n));
                }
            }
        }
        ++next;
    }
}

bool Pathfinder::nearest_tile(int component, int& tx, int& ty) const {
    auto fits = [&](int x, int y) {
        return walkable(x, y) && (component < 0 || this->component(x, y) == component);
    };
    if (fits(tx, ty)) {
        return true;
    }
    int cx = std::clamp(tx, 0, std::max(0, width_ - 1)), cy = std::clamp(ty, 0, std::max(0, height_ - 1));
    int limit = std::max(width_, height_);
    for (int r = 0; r <= limit; ++r) {
        long best = -1;
        int bx = 0, by = 0;
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                if (std::max(std::abs(x - cx), std::abs(y - cy)) != r || !fits(x, y)) {
                    continue;
                }
                long d = static_cast<long>(x - tx) * (x - tx) + static_cast<long>(y - ty) * (y - ty);
                if (best < 0 || d < best) {
                    best = d, bx = x, by = y;
                }
            }
        }
        if (best >= 0) {
            tx = bx, ty = by;
            return true;
        }
    }
    return false;
}

std::shared_ptr<const Path> Pathfinder::find(int sx, int sy, int gx, int gy) {
    int start = sy * width_ + sx, goal = gy * width_ + gx;
    std::uint64_t key = (static_cast<std::uint64_t>(start) << 32) | static_cast<std::uint32_t>(goal);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        return it->second;
    }
    if (cache_.size() >= cache_limit) {
        cache_.clear();
    }
    auto path = std::make_shared<const Path>(smooth(search(start, goal)));
    cache_.emplace(key, path);
    return path;
}

std::vector<int> Pathfinder::search(int start, int goal) {
    if (start == goal) {
        return {start};
    }
    if (++generation_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        generation_ = 1;
    }
    using Entry = std::pair<int, int>; // (estimate, tile)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    int gx = goal % width_, gy = goal / width_;
    auto s = static_cast<std::size_t>(start);
    stamp_[s] = generation_;
    cost_[s] = 0;
    parent_[s] = -1;
    open.push({octile(start % width_, start / width_, gx, gy), start});
    while (!open.empty()) {
        auto [estimate, cur] = open.top();
        open.pop();
        int cx = cur % width_, cy = cur / width_;
        int cur_cost = cost_[static_cast<std::size_t>(cur)];
        if (estimate - octile(cx, cy, gx, gy) > cur_cost) {
            continue; // a stale entry
        }
        if (cur == goal) {
            break;
        }
        for (const auto& d : dirs) {
            int nx = cx + d[0], ny = cy + d[1];
            bool diagonal = d[0] && d[1];
            if (!walkable(nx, ny) || (diagonal && (!walkable(cx + d[0], cy) || !walkable(cx, cy + d[1])))) {
                continue;
            }
            auto n = static_cast<std::size_t>(ny * width_ + nx);
            int c = cur_cost + (diagonal ? diagonal_cost : straight_cost);
            if (stamp_[n] == generation_ && cost_[n] <= c) {
                continue;
            }
            stamp_[n] = generation_;
            cost_[n] = c;
            parent_[n] = cur;
            open.push({c + octile(nx, ny, gx, gy), static_cast<int>(n)});
        }
    }
    std::vector<int> tiles;
    if (stamp_[static_cast<std::size_t>(goal)] != generation_) {
        return tiles;
    }
    for (int t = goal; t != -1; t = parent_[static_cast<std::size_t>(t)]) {
        tiles.push_back(t);
    }
    std::reverse(tiles.begin(), tiles.end());
    return tiles;
}

// Keeps only the tiles where the walkable straight line breaks.
Path Pathfinder::smooth(const std::vector<int>& tiles) const {
    Path path;
    if (tiles.size() < 2) {
        return path;
    }
    auto centre = [&](int t) { return tile_centre(t % width_, t / width_); };
    std::size_t anchor = 0;
    while (anchor + 1 < tiles.size()) {
        std::size_t next = anchor + 1;
        while (next + 1 < tiles.size() && line_walkable(centre(tiles[anchor]), centre(tiles[next + 1]))) {
            ++next;
        }
        path.push_back(centre(tiles[next]));
        anchor = next;
    }
    return path;
}

bool Pathfinder::line_walkable(Point a, Point b) const {
    double len = distance(a, b);
    int steps = std::max(1, static_cast<int>(std::ceil(len / 4.0)));
    int px = static_cast<int>(std::floor(a.x / 32)), py = static_cast<int>(std::floor(a.y / 32));
    if (!walkable(px, py)) {
        return false;
    }
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        int x = static_cast<int>(std::floor((a.x + (b.x - a.x) * t) / 32));
        int y = static_cast<int>(std::floor((a.y + (b.y - a.y) * t) / 32));
        if (x == px && y == py) {
            continue;
        }
        if (!walkable(x, y) || (x != px && y != py && (!walkable(x, py) || !walkable(px, y)))) {
            return false;
        }
        px = x, py = y;
    }
    return true;
}

} // namespace sim::detail
