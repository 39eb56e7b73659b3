#include "World.h"

namespace sim::detail {

// A player who once had buildings and has none left is out; the last one standing wins.
// Players who never had a building (test set-ups without bases) are not eliminated.
void World::check_elimination() {
    int contenders = 0, standing = 0;
    SimPlayer* last = nullptr;
    for (const auto& p : players) {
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

void World::end_game(SimPlayer* winner_player) {
    if (over) {
        return;
    }
    over = true;
    winner = winner_player;
    if (!winner) {
        return;
    }
    winner->victorious = true;
    for (const auto& p : players) {
        if (!p->neutral && p.get() != winner) {
            p->defeated = true;
        }
    }
}

} // namespace sim::detail
