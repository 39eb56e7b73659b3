/*
 * Answers whether the acting player may see a unit, and which living units it may see, caching
 * both per generation. A call to invalidate makes every cached answer stale at once. Per-unit
 * answers are kept for one viewer at a time and worked out by a grid search around the unit. Each
 * viewer's unit set is patched in place rather than rebuilt.
 */
#include "Vision.h"

#include "World.h"

namespace sim::detail {

Vision::Vision(const World& world) : world_(world) {}

bool Vision::accessible(const SimUnit& u) const {
    if (!u.alive) {
        return false;
    }
    const SimPlayer* v = world_.acting();
    if (world_.options().replay || world_.complete_map_information() || !v || u.owner == v ||
        u.owner->neutral) {
        return true;
    }
    const Population& population = world_.population();
    const std::size_t unit_count = population.units().size();
    // A new generation or a different viewer throws away every per-unit answer, so switching
    // viewers back and forth recomputes each time.
    if (cached_generation_ != generation_ || cached_viewer_ != v) {
        seen_.assign(unit_count, 0);
        cached_generation_ = generation_;
        cached_viewer_ = v;
    }
    if (seen_.size() < unit_count) {
        seen_.resize(unit_count, 0);
    }
    // Indexes by unit id, so ids must lie below the population's unit count.
    std::uint8_t& known = seen_[static_cast<std::size_t>(u.id)];
    if (known == 0) {
        bool seen = false;
        // Searches the largest sight range plus 32 pixels, then tests each candidate against its
        // own sight range.
        population.grid().for_each_near(u.pos, population.max_sight() + 32, [&](SimUnit& o) {
            if (!seen && o.alive && o.owner == v && distance(o.pos, u.pos) <= o.type.sightRange()) {
                seen = true;
            }
        });
        known = seen ? 2 : 1;
    }
    return known == 2;
}

const BWAPI::UnitSet& Vision::accessible_units() const {
    const SimPlayer* v = world_.acting();
    const std::size_t players = world_.population().players().size();
    // Player ids serve as slots, and the slot after the last player holds the set for no viewer.
    const std::size_t slot = v ? static_cast<std::size_t>(v->id) : players;
    if (by_viewer_.size() <= slot) {
        by_viewer_.resize(players + 1);
    }
    AccessibleUnits& kept = by_viewer_[slot];
    const bool complete = world_.complete_map_information();
    if (kept.generation == generation_ && kept.complete_map_information == complete) {
        return kept.units;
    }
    // Both run by id: walk them side by side, erasing what is gone or hidden and inserting
    // what is new or came into sight, so that an unchanged unit costs no allocation.
    BWAPI::UnitSet& units = kept.units;
    auto next = units.begin();
    auto id_of = [](BWAPI::Unit* unit) { return static_cast<const SimUnit*>(unit)->id; };
    for (SimUnit* u : world_.population().alive()) {
        while (next != units.end() && id_of(*next) < u->id) {
            next = units.erase(next);
        }
        // Units with ids below u's have been erased by now, so u is in the set just when next
        // points at it.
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
    // Whatever is left past the last living unit has died and is dropped.
    units.erase(next, units.end());
    kept.generation = generation_;
    kept.complete_map_information = complete;
    return units;
}

} // namespace sim::detail
