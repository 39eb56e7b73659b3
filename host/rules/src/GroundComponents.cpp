/*
 * Labels each walkable tile with a connected-component number and each unwalkable tile with -1. It
 * uses a depth-first flood fill whose neighbours come from for_each_step, limited by the `open`
 * predicate. `walkable` must hold width×height entries in row-major order.
 */
#include <rules/GroundComponents.h>

#include <rules/Steps.h>

namespace rules {

std::vector<int> ground_components(int width, int height, const std::vector<std::uint8_t>& walkable) {
    std::vector<int> component(walkable.size(), -1);
    std::vector<int> stack;
    int next = 0;
    auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && walkable[y * width + x];
    };
    for (int start = 0; start < static_cast<int>(component.size()); ++start) {
        if (!walkable[start] || component[start] >= 0) {
            continue;
        }
        // A tile is labelled when it is pushed, not when it is popped, so it never enters the
        // stack twice.
        component[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            const int tile = stack.back();
            stack.pop_back();
            for_each_step(tile % width, tile / width, open, [&](int nx, int ny) {
                const int n = ny * width + nx;
                if (component[n] < 0) {
                    component[n] = next;
                    stack.push_back(n);
                }
            });
        }
        // Components are numbered from 0 in the row-major order of their first tile.
        ++next;
    }
    return component;
}

} // namespace rules
