// A plug-in that leaves every game in its onStart.
#include <BWAPI.h>

namespace {

class LeavingModule : public BWAPI::AIModule {
public:
    void onStart() override { BWAPI::Broodwar->leaveGame(); }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new LeavingModule();
}
