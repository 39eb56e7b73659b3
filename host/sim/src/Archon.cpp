/*
 * One templar's frame of the Archon or Dark Archon merge, run on World: the pair walk to their
 * midpoint, and only the leader morphs and removes its partner.
 */
#include "World.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
constexpr double merge_reach = 4; // pixels between the two templars when they merge

UnitType merged_type(UnitType templar) {
    return templar == UnitTypes::Protoss_Dark_Templar ? UnitTypes::Protoss_Dark_Archon
                                                      : UnitTypes::Protoss_Archon;
}
} // namespace

void World::update_archon_warp(SimUnit& u) {
    SimUnit* partner = u.target;
    // A partner that died or turned to another order ends this order.
    if (!partner || !partner->alive || partner->order != Order::ArchonWarp || partner->target != &u) {
        clear_order(u);
        return;
    }
    if (box_distance(u.box(), partner->box()) > merge_reach) {
        Point middle{(u.pos.x + partner->pos.x) / 2, (u.pos.y + partner->pos.y) / 2};
        travel(u, middle);
        return;
    }
    halt(u);
    if (!u.warp_leader) {
        return; // the leader merges on its own turn
    }
    clear_order(u);
    clear_order(*partner);
    UnitType archon = merged_type(u.type);
    morph_unit(u, archon);
    // The unit is uncounted, marked unfinished with the Archon's build time (at least one frame),
    // then counted again, so the totals move from completed to unfinished.
    account(u, -1);
    u.completed = false;
    u.remaining_build = std::max(1, archon.buildTime());
    account(u, 1);
    destroy_unit(*partner);
}

} // namespace sim::detail
