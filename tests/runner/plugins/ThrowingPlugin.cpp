// A plug-in whose onFrame throws at frame 5 of its first game only; later games run normally.
#include <stdexcept>

#include <BWAPI.h>

namespace {

int games_started = 0;

class ThrowingModule : public BWAPI::AIModule {
public:
    void onStart() override {
        first_game_ = ++games_started == 1;
        BWAPI::Broodwar->printf("game %d of the throwing module", games_started);
    }
    void onFrame() override {
        if (first_game_ && BWAPI::Broodwar->getFrameCount() == 5) {
            throw std::runtime_error("broken at frame 5");
        }
    }

private:
    bool first_game_ = false;
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new ThrowingModule();
}
