/*
 * Draws a player's plan from its Random. Both styles get a think offset, a supply margin, an
 * opening and worker bounds. Attacking plans also draw wave sizes, a stall time, an expansion
 * threshold and a Zealot share, which passive plans leave at Plan's defaults. An opening is a list
 * of steps, each a type and the total wanted of it, that follow_build_order works through in
 * order.
 */
#include "Plan.h"

namespace opponent::detail {

namespace {

namespace Types = BWAPI::UnitTypes;

// Variants 0 to 3, with default covering 3. Counts are totals: {Gateway, 2} is met once two
// Gateways exist or are ordered.
std::vector<Step> attacking_opening(int variant) {
    switch (variant) {
    case 0: // two Gateways before the Core
        return {{Types::Protoss_Gateway, 1},
                {Types::Protoss_Gateway, 2},
                {Types::Protoss_Assimilator, 1},
                {Types::Protoss_Cybernetics_Core, 1},
                {Types::Protoss_Gateway, 3}};
    case 1: // Dragoons early
        return {{Types::Protoss_Gateway, 1},
                {Types::Protoss_Assimilator, 1},
                {Types::Protoss_Cybernetics_Core, 1},
                {Types::Protoss_Gateway, 2},
                {Types::Protoss_Gateway, 3}};
    case 2: // Zealots in numbers, the Core late
        return {{Types::Protoss_Gateway, 1},
                {Types::Protoss_Gateway, 2},
                {Types::Protoss_Gateway, 3},
                {Types::Protoss_Assimilator, 1},
                {Types::Protoss_Cybernetics_Core, 1}};
    default: // a Forge first
        return {{Types::Protoss_Forge, 1},
                {Types::Protoss_Gateway, 1},
                {Types::Protoss_Assimilator, 1},
                {Types::Protoss_Gateway, 2},
                {Types::Protoss_Cybernetics_Core, 1},
                {Types::Protoss_Gateway, 3}};
    }
}

// Variant 2, or any other value, gives the three-step opening.
std::vector<Step> passive_opening(int variant) {
    if (variant == 0) {
        return {{Types::Protoss_Gateway, 1}, {Types::Protoss_Forge, 1}};
    }
    if (variant == 1) {
        return {{Types::Protoss_Forge, 1}, {Types::Protoss_Gateway, 1}};
    }
    return {{Types::Protoss_Gateway, 1}, {Types::Protoss_Forge, 1}, {Types::Protoss_Gateway, 2}};
}

} // namespace

Plan draw_plan(Style style, Random& random) {
    Plan plan;
    // Kept below think_interval and added to the frame count in play_frame, so players think on
    // spread-out frames.
    plan.think_offset = random.below(think_interval);
    // Twice a drawn value, so the margin is always even.
    plan.supply_margin = 2 * random.between(1, 4);
    if (style == Style::Passive) {
        plan.opening = passive_opening(random.below(3));
        // Equal bounds make the worker target fixed, and Economy then skips counting fields.
        plan.min_workers = plan.max_workers = random.between(12, 16);
        return plan;
    }
    plan.opening = attacking_opening(random.below(4));
    plan.min_workers = random.between(16, 22);
    plan.max_workers = random.between(34, 44);
    plan.first_wave = static_cast<std::size_t>(random.between(6, 10));
    plan.wave_growth = static_cast<std::size_t>(random.between(1, 3));
    plan.stall_frames = random.between(1600, 2400);
    plan.low_minerals = random.between(2000, 4000);
    plan.zealot_percent = random.between(0, 40);
    return plan;
}

} // namespace opponent::detail
