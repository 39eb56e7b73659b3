#include "module/RecorderModule.h"

#include <algorithm>

#include "fileio/KeepAside.h"
#include "files/TraceIndex.h"
#include "files/TraceStore.h"
#include "module/RecordingCheck.h"
#include "module/StopReplays.h"
#include "pluginlib/CallbackGuard.h"
#include "pluginlib/Log.h"

using vorn::log_info;

namespace {

const std::string index_file = "traces/traces";
// Where a damaged index is kept before the next game end rewrites it with the keys it could read.

BWAPI::Game& game() {
    return *BWAPI::Broodwar;
}

// What a callback throws is logged and the game goes on.
template <class Action>
void guarded(const char* callback, Action&& action) {
    vorn::run_guarded(action, [callback](const char* what) { log_info("ERROR: %s in %s", what, callback); });
}

// Player ids run from 0 to the number of players minus one; an id without a player counts not.
int count_non_neutral_players() {
    const int players = static_cast<int>(game().getPlayers().size());
    int count = 0;
    for (int id = 0; id < players; ++id) {
        const BWAPI::Player* player = game().getPlayer(id);
        if (player && !player->isNeutral()) {
            ++count;
        }
    }
    return count;
}

} // namespace

void Ombrafel::onStart() {
    guarded("onStart", [this] { start_game(); });
}

void Ombrafel::onEnd(bool /*isWinner*/) {
    if (tracing) {
        guarded("onEnd", [this] { end_game(); });
    }
    guarded("onEnd", [] { game().leaveGame(); });
}

void Ombrafel::onFrame() {
    guarded("onFrame", [this] { recorder.update(); });
}

void Ombrafel::onSendText(std::string text) {
    guarded("onSendText", [&text] { game().sendText("%s", text.c_str()); });
}

void Ombrafel::onUnitCreate(BWAPI::Unit* unit) {
    if (unit) {
        guarded("onUnitCreate", [this, unit] { recorder.unit_created(unit); });
    }
}

void Ombrafel::onUnitDestroy(BWAPI::Unit* unit) {
    if (unit) {
        guarded("onUnitDestroy", [this, unit] { recorder.unit_destroyed(unit); });
    }
}

void Ombrafel::onUnitMorph(BWAPI::Unit* unit) {
    if (unit) {
        guarded("onUnitMorph", [this, unit] { recorder.unit_morphed(unit); });
    }
}

void Ombrafel::onUnitRenegade(BWAPI::Unit* unit) {
    if (unit) {
        guarded("onUnitRenegade", [this, unit] { recorder.unit_renegade(unit); });
    }
}

void Ombrafel::start_game() {
    tracing = true;
    log_info("load pre");
    load_traced_replays();
    log_info("log post");

    const std::string key = game().mapPathName();
    if (std::find(traced_replays.begin(), traced_replays.end(), key) != traced_replays.end()) {
        log_info("This replay has already been traced, stopping.");
        log_info("%s", key.c_str());
        log_info("-------------- END TRACE ---------------");
        refuse_game();
        return;
    }

    const int players = count_non_neutral_players();
    if (players != 2) {
        log_info("More than 2 players, no tracing replay %s, count is %d", key.c_str(), players);
        refuse_game();
        return;
    }

    log_info("onStart");
    log_info("-------------- NEW TRACE ---------------");
    log_info("%s", key.c_str());
    if (game().isReplay()) {
        game().setGUI(false);
        game().setLocalSpeed(0);
        game().enableFlag(0); // complete map information
        log_info("Map is: %s", key.c_str());
        recorder.begin_game();
    }
}

void Ombrafel::refuse_game() {
    stop_replays();
    tracing = false;
    game().leaveGame();
}

void Ombrafel::end_game() {
    const int players = static_cast<int>(game().getPlayers().size());
    for (int id = 0; id < players; ++id) {
        const BWAPI::Player* player = game().getPlayer(id);
        if (player) {
            log_info("Player at pos %d did win? %d name is %s", id, player->isVictorious() ? 1 : 0,
                     player->getName().c_str());
        }
    }

    BWAPI::Player* winner = nullptr;
    for (int id = 0; id < players && !winner; ++id) {
        BWAPI::Player* player = game().getPlayer(id);
        if (player && !player->isNeutral() && player->isVictorious()) {
            winner = player;
            log_info("Found a winner at %d with name %s!", id, player->getName().c_str());
            recorder.set_winner(player);
        }
    }

    const int non_neutral = count_non_neutral_players();
    if (!winner) {
        // Not entered in the index: the replay is traced again when it is played again.
        log_info("Could not find winner for game: %s", game().mapFileName().c_str());
    } else if (non_neutral == 2) {
        store_trace();
    } else {
        log_info("Didn't have exactly 2 players, didnt store for game: %s", game().mapFileName().c_str());
    }
}

void Ombrafel::store_trace() {
    const vorn::StoredTrace stored =
        vorn::store_trace(index_file, game().mapPathName(), game().mapFileName(), recorder.trace);
    traced_replays = stored.index;
    if (!stored.trace_error.empty()) {
        vorn::report_unrecorded("The trace was not written: " + stored.trace_error);
    }
    if (!stored.index_error.empty()) {
        vorn::report_unrecorded("The index of traced replays was not written: " + stored.index_error);
    }
}

void Ombrafel::load_traced_replays() {
    const std::string damage = vorn::read_trace_index(index_file, traced_replays);
    if (damage.empty()) {
        return;
    }
    log_info("ERROR: The index of traced replays could not be read whole, %zu keys kept: %s",
             traced_replays.size(), damage.c_str());
    // The next rewrite keeps only the keys read: the damaged file is kept aside for people,
    // under a name that never replaces an earlier copy.
    const fileio::KeptAside kept = fileio::keep_aside(index_file);
    if (kept.ok()) {
        log_info("ERROR: The damaged index was kept as %s", kept.path.c_str());
    } else {
        log_info("ERROR: The damaged index could not be kept: %s", kept.failure.c_str());
    }
}

void Ombrafel::stop_replays() {
    vorn::stop_replays();
}
