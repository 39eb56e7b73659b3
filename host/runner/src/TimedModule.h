#pragma once
// Stands between the host's session and a plug-in's module: every callback is timed into the
// game's FrameTimes, and after it, outside its time, the host waits for the background work it
// began (BackgroundWait). An exception out of a callback passes through, timed, to the session,
// the one guard around the module's callbacks: the plug-in's player leaves the game (so it
// loses, and the replay records the leave) and the session reports it as a sim::CallbackError.
#include <string>

#include <BWAPI.h>
#include <runner/FrameTimes.h>

#include "BackgroundWait.h"

namespace runner {

class TimedModule : public BWAPI::AIModule {
public:
    TimedModule(BWAPI::AIModule& inner, BWAPI::Game& game, FrameTimes& times, BackgroundWait& background);

    void onStart() override;
    void onEnd(bool isWinner) override;
    void onFrame() override;
    void onSendText(std::string text) override;
    void onReceiveText(BWAPI::Player* player, std::string text) override;
    void onPlayerLeft(BWAPI::Player* player) override;
    void onNukeDetect(BWAPI::Position target) override;
    void onUnitDiscover(BWAPI::Unit* unit) override;
    void onUnitEvade(BWAPI::Unit* unit) override;
    void onUnitShow(BWAPI::Unit* unit) override;
    void onUnitHide(BWAPI::Unit* unit) override;
    void onUnitCreate(BWAPI::Unit* unit) override;
    void onUnitDestroy(BWAPI::Unit* unit) override;
    void onUnitMorph(BWAPI::Unit* unit) override;
    void onUnitRenegade(BWAPI::Unit* unit) override;
    void onSaveGame(std::string gameName) override;

private:
    // Times the callback, even when it throws, and waits for the background work after it.
    class Timed;

    BWAPI::AIModule& inner_;
    BWAPI::Game& game_;
    FrameTimes& times_;
    BackgroundWait& background_;
};

} // namespace runner
