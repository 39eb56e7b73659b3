#include "Outcome.h"

#include "World.h"

namespace sim::detail {

Outcome::Outcome(World& world) : world_(world) {}

// A player who once had buildings and has none left is out; the last one standing wins.
// Players who never had a building (test set-ups without bases) are not eliminated.
void Outcome::check_elimination() {
    int contenders = 0, standing = 0;
    SimPlayer* last = nullptr;
    for (const auto& p : world_.population().players()) {
        if (p->neutral) {
            continue;
        }
        ++contenders;
        if (!p->defeated && p->ever_had_building && p->buildings == 0) {
            p->defeated = true;
        }
        if (!p->defeated) {
            ++standing;
            last = p.get();
        }
    }
    if (contenders >= 2 && standing <= 1) {
        end_game(standing == 1 ? last : nullptr);
    }
}

void Outcome::end_game(SimPlayer* winner) {
    if (over_) {
        return;
    }
    over_ = true;
    winner_ = winner;
    if (!winner) {
        return;
    }
    winner->victorious = true;
    for (const auto& p : world_.population().players()) {
        if (!p->neutral && p.get() != winner) {
            p->defeated = true;
        }
    }
}

void Outcome::leave(SimPlayer* player) {
    if (over_) {
        return;
    }
    left_ = true;
    leaver_ = player;
    if (!player) {
        end_game(nullptr); // an observer leaves a replay: nobody loses
        return;
    }
    Command c;
    c.frame = world_.frame();
    c.player = player->id;
    c.unit = -1;
    c.kind = CommandKind::Leave;
    world_.command_log().record(c);
    player->left = true;
    player->defeated = true;
    SimPlayer* last = nullptr;
    int remaining = 0;
    for (const auto& p : world_.population().players()) {
        if (!p->neutral && !p->defeated) {
            last = p.get();
            ++remaining;
        }
    }
    end_game(remaining == 1 ? last : nullptr);
}

} // namespace sim::detail
