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

const BWAPI::UnitSet& World::accessible_units() const {
    const SimPlayer* v = viewer();
    const std::size_t slot = v ? static_cast<std::size_t>(v->id) : players.size();
    if (accessible_by_viewer.size() <= slot) {
        accessible_by_viewer.resize(players.size() + 1);
    }
    AccessibleUnits& kept = accessible_by_viewer[slot];
    if (kept.generation == vision_generation && kept.complete_map_information == complete_map_information) {
        return kept.units;
    }
    // Both run by id: walk them side by side, erasing what is gone or hidden and inserting
    // what is new or came into sight, so that an unchanged unit costs no allocation.
    BWAPI::UnitSet& units = kept.units;
    auto next = units.begin();
    auto id_of = [](BWAPI::Unit* unit) { return static_cast<const SimUnit*>(unit)->id; };
    for (SimUnit* u : alive) {
        while (next != units.end() && id_of(*next) < u->id) {
            next = units.erase(next);
        }
        const bool kept_before = next != units.end() && *next == u;
        if (accessible(*u)) {
            if (kept_before) {
                ++next;
            } else {
                units.insert(next, u);
            }
        } else if (kept_before) {
            next = units.erase(next);
        }
    }
    units.erase(next, units.end());
    kept.generation = vision_generation;
    kept.complete_map_information = complete_map_information;
    return units;
}

} // namespace sim::detail
