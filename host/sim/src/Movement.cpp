#include "World.h"

#include <algorithm>

namespace sim::detail {

namespace {
constexpr double default_speed = 4.0;  // pixels per frame, for types the table gives none
constexpr double repath_distance = 16; // a goal that moved further gets a new path
constexpr int repath_interval = 8;     // frames between new paths toward a moving goal

constexpr double leg_enhancements_factor = 1.5;

double speed_of(const SimUnit& u) {
    double s = u.type.topSpeed();
    if (u.type == BWAPI::UnitTypes::Protoss_Zealot &&
        u.owner->getUpgradeLevel(BWAPI::UpgradeTypes::Leg_Enhancements) > 0) {
        s *= leg_enhancements_factor;
    }
    return s > 0 ? s : default_speed;
}

std::size_t waypoint_count(const SimUnit& u) {
    return u.path && !u.path->empty() ? u.path->size() : 1;
}

// The path's tiles lead to the goal's tile; the last waypoint is the exact goal instead.
Point waypoint(const SimUnit& u, std::size_t i) {
    return i + 1 < waypoint_count(u) ? (*u.path)[i] : u.path_end;
}

const std::shared_ptr<const Path>& no_tiles() {
    static const std::shared_ptr<const Path> empty = std::make_shared<const Path>();
    return empty;
}
} // namespace

void World::set_position(SimUnit& u, Point p) {
    u.pos = p;
    grid.update(u);
}

void World::halt(SimUnit& u) {
    u.moving = false;
    u.has_path = false;
    u.path.reset();
    u.path_index = 0;
}

bool World::travel(SimUnit& u, Point goal) {
    goal.x = std::clamp(goal.x, 0.0, map.width * 32.0 - 1);
    goal.y = std::clamp(goal.y, 0.0, map.height * 32.0 - 1);
    bool goal_moved = u.has_path && distance(goal, u.path_goal) > repath_distance && frame >= u.repath_frame;
    if (!u.has_path || goal_moved) {
        u.has_path = true;
        u.path_goal = goal;
        u.path_index = 0;
        u.repath_frame = frame + repath_interval;
        u.path = no_tiles();
        u.path_end = goal;
        if (u.is_ground()) {
            int sx = static_cast<int>(u.pos.x) / 32, sy = static_cast<int>(u.pos.y) / 32;
            paths.nearest_tile(-1, sx, sy);
            int component = paths.component(sx, sy);
            int gx = static_cast<int>(goal.x) / 32, gy = static_cast<int>(goal.y) / 32;
            if (paths.component(gx, gy) != component) {
                // Out of reach: go to the nearest reachable tile instead.
                if (!paths.nearest_tile(component, gx, gy)) {
                    gx = sx, gy = sy;
                }
                u.path_end = {gx * 32.0 + 16, gy * 32.0 + 16};
            }
            u.path = paths.find(sx, sy, gx, gy);
        }
    }
    double budget = speed_of(u);
    Point p = u.pos;
    std::size_t count = waypoint_count(u);
    while (budget > 0 && u.path_index < count) {
        Point w = waypoint(u, u.path_index);
        double d = distance(p, w);
        if (d <= budget) {
            p = w;
            budget -= d;
            ++u.path_index;
        } else {
            p.x += (w.x - p.x) * budget / d;
            p.y += (w.y - p.y) * budget / d;
            budget = 0;
        }
    }
    set_position(u, p);
    u.moving = u.path_index < count;
    return !u.moving;
}

Point World::exit_point(const SimUnit& producer, BWAPI::UnitType type) const {
    Point p{producer.pos.x, producer.box().bottom + type.dimensionUp() + 2};
    p.x = std::clamp(p.x, 0.0, map.width * 32.0 - 1);
    p.y = std::clamp(p.y, 0.0, map.height * 32.0 - 1);
    if (type.isFlyer()) {
        return p;
    }
    int tx = static_cast<int>(p.x) / 32, ty = static_cast<int>(p.y) / 32;
    if (!paths.walkable(tx, ty) && paths.nearest_tile(-1, tx, ty)) {
        p = {tx * 32.0 + 16, ty * 32.0 + 16};
    }
    return p;
}

} // namespace sim::detail
