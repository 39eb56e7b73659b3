// A plug-in that watches replays as the trace recorder does, for tests of which replays a series
// plays: it refuses a replay whose file name holds "refuse" (it leaves in onStart), reports a
// failure for one whose name holds "fail", and otherwise notes the replay's path in onEnd as a
// line of "watched.txt", written in one append so that processes sharing the folder never mix
// their lines.
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <BWAPI.h>

namespace {

bool named(const std::string& part) {
    return BWAPI::Broodwar->mapFileName().find(part) != std::string::npos;
}

class WatchModule : public BWAPI::AIModule {
public:
    void onStart() override {
        if (named("refuse")) {
            BWAPI::Broodwar->leaveGame();
        }
    }
    void onEnd(bool) override {
        if (named("fail")) {
            BWAPI::Broodwar->reportFailure("the watcher could not note the replay");
            return;
        }
        const std::string line = BWAPI::Broodwar->mapPathName() + "\n";
        const int file = ::open("watched.txt", O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (file >= 0) {
            (void)!::write(file, line.data(), line.size());
            ::close(file);
        }
    }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new WatchModule();
}
