/*
 * Labels walkable tiles by connected part with an iterative depth-first fill started from each
 * unlabelled walkable tile in row-major order, so ids follow the order of the parts' first tiles.
 */
#include "Components.h"

#include "Steps.h"

namespace terrain {

std::vector<int> ground_components(const MapSnapshot& map) {
    std::vector<int> component(map.walkable.size(), -1);
    std::vector<int> stack;
    int next = 0;
    auto open = [&map](int x, int y) { return map.is_walkable(x, y); };
    for (int start = 0; start < static_cast<int>(component.size()); ++start) {
        if (!map.walkable[start] || component[start] >= 0) {
            continue;
        }
        component[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            const int tile = stack.back();
            stack.pop_back();
            for_each_step(tile % map.width, tile / map.width, open, [&](int nx, int ny) {
                const int n = map.index(nx, ny);
                // A tile is labelled when it is pushed, not when it is popped, which keeps each
                // tile on the stack at most once.
                if (component[n] < 0) {
                    component[n] = next;
                    stack.push_back(n);
                }
            });
        }
        ++next;
    }
    return component;
}

} // namespace terrain
