/*
 * Runs a templar's merge frame through World's orders, movement and population parts. The pair
 * must target each other and close to within merge_reach by walking toward their midpoint. Then
 * the leader morphs into an unfinished Archon and destroys its partner.
 */
#include "ArchonWarp.h"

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

ArchonWarp::ArchonWarp(World& world) : world_(world) {}

void ArchonWarp::update(SimUnit& u) {
    SimUnit* partner = u.target;
    if (!partner || !partner->alive || partner->order != Order::ArchonWarp || partner->target != &u) {
        // The order ends when the partner is gone, dead, or no longer warping with this templar.
        world_.orders().clear_order(u);
        return;
    }
    if (box_distance(u.box(), partner->box()) > merge_reach) {
        // The midpoint is worked out again each frame as both templars move, so they meet between
        // their current positions.
        Point middle{(u.pos.x + partner->pos.x) / 2, (u.pos.y + partner->pos.y) / 2};
        world_.movement().travel(u, middle);
        return;
    }
    world_.movement().halt(u);
    if (!u.warp_leader) {
        return; // the leader merges on its own turn
    }
    world_.orders().clear_order(u);
    world_.orders().clear_order(*partner);
    UnitType archon = merged_type(u.type);
    world_.population().morph_unit(u, archon);
    world_.population().make_incomplete(u);
    world_.population().destroy_unit(*partner);
}

} // namespace sim::detail
