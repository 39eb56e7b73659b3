/*
 * Leaving a game and replaying scheduled commands for the World. A leave is logged as a command so
 * a replay reproduces it. Scheduled commands are applied in frame order, each as its own player
 * with applying_scheduled set, and the previous acting player is restored afterwards.
 */
#include "World.h"

namespace sim::detail {

using namespace BWAPI;

// Does nothing once the game is over, so a second leave is ignored.
void World::leave(SimPlayer* player) {
    if (over) {
        return;
    }
    left = true;
    leaver = player;
    if (!player) {
        end_game(nullptr); // an observer leaves a replay: nobody loses
        return;
    }
    Command c;
    c.frame = frame;
    c.player = player->id;
    c.unit = -1;
    c.kind = CommandKind::Leave;
    log.push_back(c);
    player->left = true;
    player->defeated = true;
    SimPlayer* last = nullptr;
    int remaining = 0;
    // The game ends on any leave: exactly one undefeated non-neutral player left is the winner,
    // otherwise there is none; with three players, one leaving ends the game without a winner.
    for (const auto& p : players) {
        if (!p->neutral && !p->defeated) {
            last = p.get();
            ++remaining;
        }
    }
    end_game(remaining == 1 ? last : nullptr);
}

// Unit and target ids out of range become null; a command with a null unit does nothing, except
// Leave, which needs only a known player.
void World::apply(const Command& c) {
    SimPlayer* saved = acting;
    acting = player_by_id(c.player);
    applying_scheduled = true;
    SimUnit* u = c.unit >= 0 && c.unit < static_cast<int>(units.size())
                     ? units[static_cast<std::size_t>(c.unit)].get()
                     : nullptr;
    SimUnit* t = c.target_unit >= 0 && c.target_unit < static_cast<int>(units.size())
                     ? units[static_cast<std::size_t>(c.target_unit)].get()
                     : nullptr;
    if (c.kind == CommandKind::Leave) {
        if (acting) {
            leave(acting);
        }
    } else if (u) {
        switch (c.kind) {
        case CommandKind::AttackUnit:
            cmd_attack_unit(*u, t);
            break;
        case CommandKind::AttackMove:
            cmd_attack_move(*u, Position(c.x, c.y));
            break;
        case CommandKind::Move:
            cmd_move(*u, Position(c.x, c.y));
            break;
        case CommandKind::Gather:
            cmd_gather(*u, t);
            break;
        case CommandKind::Build:
            cmd_build(*u, TilePosition(c.x, c.y), UnitType(c.type));
            break;
        case CommandKind::Train:
            cmd_train(*u, UnitType(c.type));
            break;
        case CommandKind::Upgrade:
            cmd_upgrade(*u, UpgradeType(c.type));
            break;
        case CommandKind::UseTech:
            cmd_use_tech(*u, TechType(c.type), t);
            break;
        case CommandKind::Stop:
            cmd_stop(*u);
            break;
        case CommandKind::Leave:
            break;
        }
    }
    applying_scheduled = false;
    acting = saved;
}

void World::apply_due_commands() {
    // Commands whose frame has passed are consumed but skipped, and the loop stops at the first
    // later one, so the list must be sorted by frame.
    while (next_scheduled < scheduled.size() && scheduled[next_scheduled].frame <= frame) {
        const Command c = scheduled[next_scheduled++];
        if (c.frame == frame) {
            apply(c);
        }
    }
}

} // namespace sim::detail
