#pragma once
// The moves of a ground unit between neighbouring tiles. Every flood over the map (the terrain
// analysis' areas, ground components) walks with these, so all of them agree on which tiles a
// ground unit can pass between.

namespace rules {

// One step, in tiles.
struct Offset {
    int dx;
    int dy;
};

// The four straight steps first, then the four diagonal ones.
inline constexpr Offset kSteps[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// Calls visit(nx, ny) for every tile one step away from (x, y) that is open. A diagonal step
// also needs both tiles beside it open: a unit cannot squeeze between two blocked corners.
template <class Open, class Visit>
void for_each_step(int x, int y, const Open& open, const Visit& visit) {
    for (const Offset& step : kSteps) {
        const int nx = x + step.dx, ny = y + step.dy;
        if (!open(nx, ny)) {
            continue;
        }
        if (step.dx != 0 && step.dy != 0 && (!open(x + step.dx, y) || !open(x, y + step.dy))) {
            continue;
        }
        visit(nx, ny);
    }
}

} // namespace rules
