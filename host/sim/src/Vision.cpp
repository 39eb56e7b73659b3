#include "World.h"

namespace sim::detail {

SimPlayer* World::viewer() const {
    return acting;
}

bool World::accessible(const SimUnit& u) const {
    if (!u.alive) {
        return false;
    }
    const SimPlayer* v = viewer();
    if (options.replay || complete_map_information || !v || u.owner == v || u.owner->neutral) {
        return true;
    }
    if (vision_cached_generation != vision_generation || vision_cached_viewer != v) {
        vision.assign(units.size(), 0);
        vision_cached_generation = vision_generation;
        vision_cached_viewer = v;
    }
    if (vision.size() < units.size()) {
        vision.resize(units.size(), 0);
    }
    std::uint8_t& known = vision[static_cast<std::size_t>(u.id)];
    if (known == 0) {
        bool seen = false;
        grid.for_each_near(u.pos, max_sight + 32, [&](SimUnit& o) {
            if (!seen && o.alive && o.owner == v && distance(o.pos, u.pos) <= o.type.sightRange()) {
                seen = true;
            }
        });
        known = seen ? 2 : 1;
    }
    return known == 2;
}

} // namespace sim::detail
