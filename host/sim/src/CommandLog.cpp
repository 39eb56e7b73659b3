/*
 * Replays scheduled commands by frame. schedule sorts them and resets a cursor, apply_due moves
 * the cursor past every command up to the current frame, and apply issues one command through
 * Orders as its player, with applying_ set while it runs.
 */
#include "CommandLog.h"

#include <algorithm>

#include "World.h"

namespace sim::detail {

using namespace BWAPI;

CommandLog::CommandLog(World& world) : world_(world) {}

void CommandLog::schedule(std::vector<Command> commands) {
    // stable_sort keeps commands of the same frame in the order given, and that is the order they
    // are applied in.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    scheduled_ = std::move(commands);
    next_scheduled_ = 0;
    apply_due();
}

void CommandLog::apply(const Command& c) {
    // The acting player is swapped for the command's player and restored afterwards, so applying a
    // command does not change who acts.
    SimPlayer* saved = world_.acting();
    world_.set_acting(world_.population().player_by_id(c.player));
    applying_ = true;
    SimUnit* u = world_.population().unit_by_id(c.unit);
    SimUnit* t = world_.population().unit_by_id(c.target_unit);
    Orders& orders = world_.orders();
    if (c.kind == CommandKind::Leave) {
        if (world_.acting()) {
            world_.outcome().leave(world_.acting());
        }
    } else if (u) {
        switch (c.kind) {
        case CommandKind::AttackUnit:
            orders.attack_unit(*u, t);
            break;
        case CommandKind::AttackMove:
            orders.attack_move(*u, Position(c.x, c.y));
            break;
        case CommandKind::Move:
            orders.move(*u, Position(c.x, c.y));
            break;
        case CommandKind::Gather:
            orders.gather(*u, t);
            break;
        case CommandKind::Build:
            orders.build(*u, TilePosition(c.x, c.y), UnitType(c.type));
            break;
        case CommandKind::Train:
            orders.train(*u, UnitType(c.type));
            break;
        case CommandKind::Upgrade:
            orders.upgrade(*u, UpgradeType(c.type));
            break;
        case CommandKind::UseTech:
            orders.use_tech(*u, TechType(c.type), t);
            break;
        case CommandKind::Stop:
            orders.stop(*u);
            break;
        case CommandKind::Leave:
            break;
        }
    }
    applying_ = false;
    world_.set_acting(saved);
}

void CommandLog::apply_due() {
    const int frame = world_.frame();
    while (next_scheduled_ < scheduled_.size() && scheduled_[next_scheduled_].frame <= frame) {
        const Command c = scheduled_[next_scheduled_++];
        // Commands whose frame has already passed are skipped, not applied late: for example, a
        // frame-5 command scheduled at frame 9.
        if (c.frame == frame) {
            apply(c);
        }
    }
}

} // namespace sim::detail
