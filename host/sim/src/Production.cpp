/*
 * Advances a producer or researcher by one frame, with all state kept on the unit.
 * training_started marks that the queue's front has begun, remaining_train counts its frames down,
 * and in_training points at the incomplete unit created for it. Eggs are handed to the larvae code
 * instead. Research counts remaining_upgrade down and raises the owner's level at zero.
 */
#include "Production.h"

#include "World.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
// Scarabs and interceptors are ammunition counted by their carrier, not units of their own.
bool is_ammunition(UnitType t) {
    return t == UnitTypes::Protoss_Scarab || t == UnitTypes::Protoss_Interceptor;
}
} // namespace

Production::Production(World& world) : world_(world) {}

void Production::update_production(SimUnit& u) {
    if (u.type == UnitTypes::Zerg_Egg) {
        world_.larvae().update_egg(u);
        return;
    }
    // The queue must not be empty here, since its front is read without a check.
    if (!u.training_started) {
        UnitType t = u.queue.front();
        u.training_started = true;
        // At least one frame, so a zero build time finishes on the frame it starts.
        u.remaining_train = std::max(1, t.buildTime());
        if (!is_ammunition(t)) {
            // The new unit exists from the start of its training, incomplete and inside.
            u.in_training = world_.population().create_unit(t, u.owner, u.pos, false, true);
            u.in_training->inside = true;
        }
    }
    if (--u.remaining_train > 0) {
        return;
    }
    UnitType t = u.queue.front();
    u.queue.pop_front();
    u.training_started = false;
    // Scarabs and interceptors alike only raise the producer's scarabs count.
    if (is_ammunition(t)) {
        ++u.scarabs;
        return;
    }
    SimUnit* made = u.in_training;
    u.in_training = nullptr;
    // The trainee may have died meanwhile; then nothing comes out.
    if (made && made->alive) {
        made->inside = false;
        world_.movement().set_position(*made, world_.movement().exit_point(u, t));
        world_.population().complete(*made);
        made->next_scan = world_.frame() + 1;
        world_.vision().invalidate();
    }
}

void Production::update_research(SimUnit& u) {
    if (--u.remaining_upgrade > 0) {
        return;
    }
    auto index = static_cast<std::size_t>(u.upgrade_type.getID());
    ++u.owner->upgrade_levels[index];
    u.owner->upgrading[index] = false;
}

} // namespace sim::detail
