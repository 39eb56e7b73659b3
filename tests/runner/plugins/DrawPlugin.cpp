// A plug-in that draws on the map and the screen at frame 20 only, and prints one screen line
// then: a green line from (100, 200) to (300, 200), a solid yellow box from (400, 100) to
// (420, 120), and "\x06red" in screen text at (10, 300).
#include <BWAPI.h>

namespace {

class DrawModule : public BWAPI::AIModule {
public:
    void onFrame() override {
        BWAPI::Game& game = *BWAPI::Broodwar;
        if (game.getFrameCount() != 20) {
            return;
        }
        game.drawLineMap(100, 200, 300, 200, BWAPI::Colors::Green);
        game.drawBoxMap(400, 100, 420, 120, BWAPI::Colors::Yellow, true);
        game.drawTextScreen(10, 300, "%sred", "\x06");
        game.printf("drawn at frame %d", game.getFrameCount());
    }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new DrawModule();
}
