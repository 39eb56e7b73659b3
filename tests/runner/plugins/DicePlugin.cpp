// A plug-in that draws one number from the C runtime's generator in onStart and prints it.
#include <cstdlib>

#include <BWAPI.h>

namespace {

class DiceModule : public BWAPI::AIModule {
public:
    void onStart() override { BWAPI::Broodwar->printf("drew %d", std::rand()); }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new DiceModule();
}
