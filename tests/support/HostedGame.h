#pragma once
// Games as the recorder sees them: replays (or games) of up to four players on open ground, in
// a simulated game that is the host for the test's lifetime and counts the requests to leave.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <BWAPI.h>
#include <sim/Session.h>
#include <sim/SimGame.h>

#include "support/Maps.h"

namespace testsupport {

// An open 64x64 map with one start location per player along the diagonal.
inline sim::Map diagonal_map(int players) {
    std::vector<BWAPI::TilePosition> starts;
    for (int i = 0; i < players; ++i) {
        starts.push_back(BWAPI::TilePosition(4 + 18 * i, 4 + 18 * i));
    }
    return open_map(64, 64, starts);
}

inline std::vector<sim::PlayerSpec> players(int count) {
    const char* names[] = {"Ann", "Bo", "Cy", "Di"};
    const BWAPI::Race races[] = {BWAPI::Races::Protoss, BWAPI::Races::Terran, BWAPI::Races::Zerg,
                                 BWAPI::Races::Protoss};
    std::vector<sim::PlayerSpec> specs;
    for (int i = 0; i < count; ++i) {
        specs.push_back({names[i], races[i]});
    }
    return specs;
}

struct ReplayOptions {
    int players = 2;
    bool replay = true;
    bool start_units = true;
    std::string map_path_name = "replays/duel-1.rep";
    std::string map_file_name = "duel-1.rep";
    int replay_frame_count = 600;
};

// The simulated game, counting the plug-in's requests to leave (the game ignores those that come
// once it is over, as in onEnd).
class WatchedGame : public sim::SimGame {
public:
    using sim::SimGame::SimGame;
    void leaveGame() override {
        ++leave_requests;
        sim::SimGame::leaveGame();
    }
    int leave_requests = 0;

    // Makes the first call of the named host function ("mapName", "getPlayers" or
    // "getFrameCount") from frame `frame` on throw std::bad_alloc, as a host call that
    // allocates does when memory runs out. Once.
    void fail_once(const std::string& call, int frame) {
        failing_call_ = call;
        failing_frame_ = frame;
    }
    std::string mapName() const override {
        fail_if_asked("mapName");
        return sim::SimGame::mapName();
    }
    BWAPI::PlayerSet getPlayers() const override {
        fail_if_asked("getPlayers");
        return sim::SimGame::getPlayers();
    }
    int getFrameCount() const override {
        fail_if_asked("getFrameCount");
        return sim::SimGame::getFrameCount();
    }

private:
    void fail_if_asked(const char* call) const {
        if (failing_call_ == call && sim::SimGame::getFrameCount() >= failing_frame_) {
            failing_call_.clear();
            throw std::bad_alloc();
        }
    }
    mutable std::string failing_call_;
    int failing_frame_ = 0;
};

// A game that is also the host every plug-in call reaches through BWAPI::Broodwar, for the
// test's lifetime.
class HostedGame {
public:
    explicit HostedGame(const ReplayOptions& options = {}) {
        sim::GameOptions game_options;
        game_options.replay = options.replay;
        game_options.self_index = options.replay ? -1 : 0;
        game_options.start_units = options.start_units;
        game_options.map_path_name = options.map_path_name;
        game_options.map_file_name = options.map_file_name;
        game_options.replay_frame_count = options.replay_frame_count;
        game_ = std::make_unique<WatchedGame>(diagonal_map(options.players), players(options.players),
                                              game_options);
        BWAPI::Broodwar = game_.get();
    }
    ~HostedGame() { BWAPI::Broodwar = nullptr; }
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    WatchedGame& game() { return *game_; }
    BWAPI::Player* player(int id) { return game_->player(id); }

private:
    std::unique_ptr<WatchedGame> game_;
};

} // namespace testsupport
