// A plug-in that watches replays as the trace recorder does: in onStart it notes what the host
// shows of the replay in "replay-facts.txt", then copies "bwapi-data/stop_replays.ini" over
// "bwapi-data/bwapi.ini" so that no further replay is played.
#include <fstream>

#include <BWAPI.h>

namespace {

class ReplayWatchModule : public BWAPI::AIModule {
public:
    void onStart() override {
        BWAPI::Game& game = *BWAPI::Broodwar;
        std::ofstream facts("replay-facts.txt", std::ios::app);
        facts << "replay=" << game.isReplay() << " self=" << (game.self() != nullptr)
              << " enemy=" << (game.enemy() != nullptr) << " frames=" << game.getReplayFrameCount()
              << " players=" << game.getPlayers().size() << " file=" << game.mapFileName()
              << " path=" << game.mapPathName() << '\n';
        std::ifstream stop("bwapi-data/stop_replays.ini", std::ios::binary);
        std::ofstream("bwapi-data/bwapi.ini", std::ios::binary | std::ios::trunc) << stop.rdbuf();
    }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new ReplayWatchModule();
}
