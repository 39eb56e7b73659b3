/*
 * Reduces the simulation state to one FNV-1a value. It feeds in the frame and the outcome, then
 * each player's stocks, supply, flags and upgrades, then each unit's identity, and for living
 * units their full state. Players and units are fed in container order, so reordering either
 * changes the value just as a changed field does.
 */
#include "StateHash.h"

#include <common/Hash.h>

#include "World.h"

namespace sim::detail {

namespace {
// Null links hash as -1, so they differ from a unit with id 0.
std::int64_t id_of(const SimUnit* u) {
    return u ? u->id : -1;
}
} // namespace

std::uint64_t state_hash(const World& world) {
    common::Fnv1a h;
    const SimPlayer* winner = world.outcome().winner();
    h.add_int(static_cast<std::int64_t>(world.frame()));
    // Packs the over flag at bit 8 with the winner id plus 1. No winner gives 0, and a finished
    // game won by player 2 gives 256|3 = 259.
    h.add_int((static_cast<std::int64_t>(world.outcome().over()) << 8) |
              (static_cast<std::int64_t>(winner ? winner->id : -1) + 1));
    for (const auto& p : world.population().players()) {
        // The three end-state flags share one integer: victorious in bit 2, defeated in bit 1,
        // left in bit 0.
        for (std::int64_t v :
             {std::int64_t{p->mineral_stock}, std::int64_t{p->gas_stock}, std::int64_t{p->supply_used},
              std::int64_t{p->supply_provided}, std::int64_t{p->buildings},
              std::int64_t{p->victorious} << 2 | std::int64_t{p->defeated} << 1 | p->left}) {
            h.add_int(v);
        }
        for (std::size_t i = 0; i < p->upgrade_levels.size(); ++i) {
            // Each upgrade level is shifted left one bit to make room for its in-progress flag.
            h.add_int(static_cast<std::int64_t>(p->upgrade_levels[i]) << 1 | p->upgrading[i]);
        }
    }
    for (const auto& up : world.population().units()) {
        const SimUnit& u = *up;
        h.add_int(static_cast<std::int64_t>(u.id) << 16 | u.type.getID());
        // This reads the owner's id, so every unit in the list must have an owner. The alive,
        // completed and inside flags sit in the low bits.
        h.add_int(static_cast<std::int64_t>(u.owner->id) << 8 | u.alive << 2 | u.completed << 1 | u.inside);
        // Dead units contribute only their id, type, owner and flags, so their remaining fields
        // cannot change the hash.
        if (!u.alive) {
            continue;
        }
        h.add_real(u.pos.x);
        h.add_real(u.pos.y);
        // Links to other units enter as ids. The queue enters as its length here and its entries
        // further down, so queues of equal length but different content still differ.
        for (std::int64_t v : {std::int64_t{u.hp},
                               std::int64_t{u.shields},
                               std::int64_t{u.remaining_build},
                               std::int64_t{u.resources},
                               static_cast<std::int64_t>(u.order),
                               id_of(u.target),
                               id_of(u.engaged),
                               std::int64_t{u.cooldown},
                               std::int64_t{u.moving} << 1 | u.attacking,
                               static_cast<std::int64_t>(u.phase),
                               std::int64_t{u.carry_minerals},
                               std::int64_t{u.carry_gas},
                               std::int64_t{u.work_timer},
                               std::int64_t{u.remaining_train},
                               std::int64_t{u.upgrade_type.getID()},
                               std::int64_t{u.remaining_upgrade},
                               std::int64_t{u.scarabs},
                               static_cast<std::int64_t>(u.queue.size()),
                               id_of(u.hall),
                               std::int64_t{u.larvae},
                               std::int64_t{u.larva_timer},
                               std::int64_t{u.facing}}) {
            h.add_int(v);
        }
        h.add_real(u.speed);
        h.add_real(u.target_pos.x);
        h.add_real(u.target_pos.y);
        for (auto t : u.queue) {
            h.add_int(static_cast<std::int64_t>(t.getID()));
        }
    }
    return h.mixed_value();
}

} // namespace sim::detail
