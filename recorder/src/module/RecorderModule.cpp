#include "module/RecorderModule.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "files/TraceIndex.h"
#include "files/TraceStore.h"
#include "module/RecordingCheck.h"
#include "module/StopReplays.h"
#include "pluginlib/CallbackGuard.h"
#include "pluginlib/Log.h"

using vorn::log_info;

namespace {

const std::string index_file = "traces/traces";

BWAPI::Game& game() {
    return *BWAPI::Broodwar;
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

template <class Work>
void Ombrafel::guarded(const char* callback, Work&& work) {
    vorn::run_guarded(work, [this, callback](const char* what) { callback_failed(callback, what); });
}

void Ombrafel::callback_failed(const char* callback, const char* what) {
    log_info("ERROR: %s in %s", what, callback);
    // A trace that missed part of the game, or whose start failed half-way, is worth nothing:
    // it is never written, and the replay is left to the next run.
    const bool starting = std::strcmp(callback, "onStart") == 0;
    if (!tracing && !starting) {
        return;
    }
    tracing = false;
    vorn::run_guarded(
        [callback, what] {
            vorn::report_unrecorded("The trace of " + game().mapPathName() + " was given up: " + what +
                                    " in " + callback);
            game().leaveGame();
        },
        [](const char* also) { log_info("ERROR: %s while giving up the trace", also); });
}

void Ombrafel::onStart() {
    guarded("onStart", [this] { start_game(); });
}

void Ombrafel::onEnd(bool /*isWinner*/) {
    if (tracing) {
        guarded("onEnd", [this] { end_game(); });
        tracing = false;
    }
    guarded("onEnd", [] { game().leaveGame(); });
}

// A game that is not traced (refused, or whose tracing was given up) is left alone until it ends.
void Ombrafel::onFrame() {
    if (tracing) {
        guarded("onFrame", [this] { recorder.update(); });
    }
}

void Ombrafel::onSendText(std::string text) {
    guarded("onSendText", [&text] { game().sendText("%s", text.c_str()); });
}

void Ombrafel::onUnitCreate(BWAPI::Unit* unit) {
    if (tracing && unit) {
        guarded("onUnitCreate", [this, unit] { recorder.unit_created(unit); });
    }
}

void Ombrafel::onUnitDestroy(BWAPI::Unit* unit) {
    if (tracing && unit) {
        guarded("onUnitDestroy", [this, unit] { recorder.unit_destroyed(unit); });
    }
}

void Ombrafel::onUnitMorph(BWAPI::Unit* unit) {
    if (tracing && unit) {
        guarded("onUnitMorph", [this, unit] { recorder.unit_morphed(unit); });
    }
}

void Ombrafel::onUnitRenegade(BWAPI::Unit* unit) {
    if (tracing && unit) {
        guarded("onUnitRenegade", [this, unit] { recorder.unit_renegade(unit); });
    }
}

void Ombrafel::start_game() {
    // Tracing goes on only at the end, once everything it needs has been done: an onStart that
    // fails half-way leaves it off.
    tracing = false;
    log_info("load pre");
    load_traced_replays();
    log_info("log post");

    const std::string key = game().mapPathName();
    if (std::find(traced_replays.begin(), traced_replays.end(), key) != traced_replays.end()) {
        log_info("This replay has already been traced, stopping.");
        log_info("%s", key.c_str());
        log_info("-------------- END TRACE ---------------");
        refuse_game(key + " is in the index of traced replays (" + index_file +
                    "), so it is not traced again");
        return;
    }

    const int players = count_non_neutral_players();
    if (players != 2) {
        log_info("More than 2 players, no tracing replay %s, count is %d", key.c_str(), players);
        refuse_game(key + " has " + std::to_string(players) + " players, not 2, so it is not traced");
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
    tracing = true;
}

void Ombrafel::refuse_game(const std::string& why) {
    const std::string stop_failure = stop_replays();
    // The host's result line shows only that the plug-in left at frame 0: the reason goes to
    // the console too.
    std::cerr << "Skarnel: " << why << "; "
              << (stop_failure.empty()
                      ? "the series of replays is stopped (bwapi-data/stop_replays.ini copied over "
                        "bwapi-data/bwapi.ini)"
                      : "the series of replays could not be stopped: " + stop_failure)
              << std::endl;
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
    const std::string key = game().mapPathName();
    const vorn::StoredTrace stored =
        vorn::store_trace(index_file, key, game().mapFileName(), recorder.trace, [](const std::string& lock) {
            log_info("Waiting for %s: another recorder is storing its trace", lock.c_str());
        });
    // Stored or not, the outcome is settled and said below: what may fail after this point
    // gives nothing up.
    tracing = false;
    if (!stored.index_damage.empty() && !stored.kept_aside.empty()) {
        log_info("ERROR: The damaged index was kept as %s before it was rewritten",
                 stored.kept_aside.c_str());
    }
    if (stored.traced_before) {
        log_info("%s was traced by another recorder while this one played it; its trace stays", key.c_str());
        return;
    }
    if (!stored.failure.empty()) {
        vorn::report_unrecorded(stored.failure + "; " + key + " is left to the next run");
        return;
    }
    traced_replays = stored.index;
}

void Ombrafel::load_traced_replays() {
    const std::string damage = vorn::read_trace_index(index_file, traced_replays);
    if (!damage.empty()) {
        // The file stays as it is until a trace is stored, which keeps it aside first.
        log_info("ERROR: The index of traced replays could not be read whole, %zu keys kept: %s",
                 traced_replays.size(), damage.c_str());
    }
}

std::string Ombrafel::stop_replays() {
    return vorn::stop_replays();
}
