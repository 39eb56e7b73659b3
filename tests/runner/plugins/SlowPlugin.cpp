// A plug-in that takes far too long once: its onFrame at frame 12 sleeps 200 ms. With time limits
// well below that, the tournament's time rule must take the game from it.
#include <chrono>
#include <thread>

#include <BWAPI.h>

namespace {

class SlowModule : public BWAPI::AIModule {
public:
    void onFrame() override {
        if (BWAPI::Broodwar->getFrameCount() == 12) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new SlowModule();
}
