#pragma once
// Pixel geometry shared by the mechanics.
#include <algorithm>
#include <cmath>

namespace sim::detail {

struct Point {
    double x = 0, y = 0;
};

struct Box {
    double left, top, right, bottom;
};

inline double distance(Point a, Point b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The gap between two boxes (0 when they touch or overlap).
inline double box_distance(const Box& a, const Box& b) {
    double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

inline double point_box_distance(Point p, const Box& b) {
    double dx = std::max({0.0, b.left - p.x, p.x - b.right});
    double dy = std::max({0.0, b.top - p.y, p.y - b.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace sim::detail
