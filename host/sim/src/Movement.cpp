#include "Movement.h"

#include <algorithm>

#include "World.h"

namespace sim::detail {

namespace {
constexpr double default_speed = 4.0;  // pixels per frame, for types the table gives none
constexpr double repath_distance = 16; // a goal that moved further gets a new path
constexpr int repath_interval = 8;     // frames between new paths toward a moving goal

constexpr double leg_enhancements_factor = 1.5;

// Workers gather speed and turn as the game's do; other units reach their top speed at once
// and turn on the spot.
constexpr double worker_acceleration = 67.0 / 256; // pixels per frame, gained each frame
constexpr int worker_turn_rate = 40;               // 256ths of a circle per frame
constexpr int half_circle = 128;
constexpr double pi = 3.14159265358979323846;

bool accelerates(const SimUnit& u) {
    return u.type.isWorker();
}

// The direction from one point to another, in 256ths of a circle.
int direction(Point from, Point to) {
    int d = static_cast<int>(std::lround(std::atan2(to.y - from.y, to.x - from.x) * half_circle / pi));
    return (d + 2 * half_circle) % (2 * half_circle);
}

// Turns the unit one frame's worth toward the direction; true once it faces it.
bool turn_toward(SimUnit& u, int wanted) {
    int diff = (wanted - u.facing + 3 * half_circle) % (2 * half_circle) - half_circle;
    if (std::abs(diff) <= worker_turn_rate) {
        u.facing = wanted;
        return true;
    }
    u.facing =
        (u.facing + (diff > 0 ? worker_turn_rate : -worker_turn_rate) + 2 * half_circle) % (2 * half_circle);
    return false;
}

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

// The length of the rest of the path.
double path_left(const SimUnit& u) {
    double left = 0;
    Point p = u.pos;
    for (std::size_t i = u.path_index; i < waypoint_count(u); ++i) {
        Point w = waypoint(u, i);
        left += distance(p, w);
        p = w;
    }
    return left;
}

// This frame's speed of an accelerating unit: it speeds up, and slows down in time to stop at
// the end of its path.
double next_speed(const SimUnit& u, double top) {
    double left = path_left(u);
    double v = u.speed;
    if (left <= v * v / (2 * worker_acceleration) + v / 2) {
        return std::max(worker_acceleration, v - worker_acceleration);
    }
    return std::min(top, v + worker_acceleration);
}

const std::shared_ptr<const Path>& no_tiles() {
    static const std::shared_ptr<const Path> empty = std::make_shared<const Path>();
    return empty;
}
} // namespace

Movement::Movement(World& world, const Map& map) : world_(world), paths_(map) {}

void Movement::set_position(SimUnit& u, Point p) {
    u.pos = p;
    world_.population().moved(u);
}

void Movement::halt(SimUnit& u) {
    u.moving = false;
    u.speed = 0;
    u.has_path = false;
    u.path.reset();
    u.path_index = 0;
}

bool Movement::travel(SimUnit& u, Point goal) {
    const Map& map = world_.map();
    const int frame = world_.frame();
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
            paths_.nearest_tile(-1, sx, sy);
            int component = paths_.component(sx, sy);
            int gx = static_cast<int>(goal.x) / 32, gy = static_cast<int>(goal.y) / 32;
            if (paths_.component(gx, gy) != component) {
                // Out of reach: go to the nearest reachable tile instead.
                if (!paths_.nearest_tile(component, gx, gy)) {
                    gx = sx, gy = sy;
                }
                u.path_end = {gx * 32.0 + 16, gy * 32.0 + 16};
            }
            u.path = paths_.find(sx, sy, gx, gy);
        }
    }
    double budget = speed_of(u);
    Point p = u.pos;
    std::size_t count = waypoint_count(u);
    if (accelerates(u) && u.path_index < count) {
        // From a standstill the unit first turns toward its way.
        Point next = waypoint(u, u.path_index);
        if (u.speed == 0 && distance(p, next) > 0 && !turn_toward(u, direction(p, next))) {
            u.moving = true;
            return false;
        }
        u.speed = next_speed(u, budget);
        budget = u.speed;
    }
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
    bool arrived = u.path_index >= count;
    if (arrived && accelerates(u) && (p.x != u.pos.x || p.y != u.pos.y)) {
        u.facing = direction(u.pos, p); // it stands as it came
    }
    set_position(u, p);
    u.moving = !arrived;
    if (arrived) {
        u.speed = 0;
    }
    return arrived;
}

Point Movement::exit_point(const SimUnit& producer, BWAPI::UnitType type) const {
    const Map& map = world_.map();
    Point p{producer.pos.x, producer.box().bottom + type.dimensionUp() + 2};
    p.x = std::clamp(p.x, 0.0, map.width * 32.0 - 1);
    p.y = std::clamp(p.y, 0.0, map.height * 32.0 - 1);
    if (type.isFlyer()) {
        return p;
    }
    int tx = static_cast<int>(p.x) / 32, ty = static_cast<int>(p.y) / 32;
    if (!paths_.walkable(tx, ty) && paths_.nearest_tile(-1, tx, ty)) {
        p = {tx * 32.0 + 16, ty * 32.0 + 16};
    }
    return p;
}

} // namespace sim::detail
