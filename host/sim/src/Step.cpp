/*
 * Advances one frame for a world that holds its state directly. It counts the frame, clears the
 * queued draws and lets each unit that was alive at the start act once. It then checks for the end
 * of the game, marks vision stale and applies the commands due now. A finished game is left
 * untouched, its frame count included.
 */
#include "World.h"

namespace sim::detail {

namespace {
// Protoss shields come back slowly, in 1/256 points per frame.
constexpr int shield_regeneration = 7;
} // namespace

void World::step() {
    if (over) {
        return;
    }
    ++frame;
    screen_frame = frame;
    {
        // Clears the draws while holding screen_mutex, so the clear cannot overlap any holder of
        // the same lock.
        std::lock_guard<std::mutex> lock(screen_mutex);
        draws.clear();
    }
    // Units made during the frame start acting in the next one.
    std::vector<SimUnit*> acting_units = alive;
    for (SimUnit* u : acting_units) {
        // A unit killed by one that acted earlier in this frame is still in the copy, and is
        // skipped here.
        if (!u->alive) {
            continue;
        }
        if (u->cooldown > 0) {
            --u->cooldown;
        }
        // Shields are held in hp_scale units, so the cap is maxShields times hp_scale, and the
        // last gain is cut down to it.
        if (u->shields < u->type.maxShields() * hp_scale) {
            u->shields = std::min(u->type.maxShields() * hp_scale, u->shields + shield_regeneration);
        }
        if (!u->completed) {
            if (!u->inside) {
                update_construction(*u);
            }
            continue;
        }
        if (u->larva_timer > 0) {
            update_larvae(*u);
        }
        if (!u->queue.empty()) {
            update_production(*u);
        }
        if (u->remaining_upgrade > 0) {
            update_research(*u);
        }
        switch (u->order) {
        case Order::Idle:
        case Order::AttackMove:
        case Order::AttackUnit:
            update_combat(*u);
            break;
        case Order::Move:
            if (travel(*u, u->target_pos)) {
                clear_order(*u);
            }
            break;
        case Order::Gather:
            update_gather(*u);
            break;
        case Order::Build:
            update_build_order(*u);
            break;
        case Order::ArchonWarp:
            update_archon_warp(*u);
            break;
        case Order::Constructing:
            break;
        }
    }
    check_elimination();
    // A game still running at the frame limit ends with no winner.
    if (!over && frame >= options.frame_limit) {
        end_game(nullptr);
    }
    invalidate_vision();
    // Runs last, so commands due now act from the next step.
    apply_due_commands();
}

} // namespace sim::detail
