// A plug-in that shows what the host told it of the game's end: it prints a screen line at the
// start, and writes "ended.txt" in onEnd, the callback in which an experiment records its game.
#include <fstream>

#include <BWAPI.h>

namespace {

class EndMarkModule : public BWAPI::AIModule {
public:
    void onStart() override { BWAPI::Broodwar->printf("started"); }
    void onEnd(bool isWinner) override { std::ofstream("ended.txt") << "onEnd(" << isWinner << ")\n"; }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new EndMarkModule();
}
