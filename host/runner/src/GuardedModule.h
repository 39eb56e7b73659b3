#pragma once
// Stands between the host and a plug-in's module: an exception out of any callback is caught,
// kept with the callback's name, and the plug-in's player leaves the game (so it loses, and the
// replay records the leave). The host never sees the exception. Every callback is timed into
// the game's FrameTimes; after it, outside its time, the host waits for the background work it
// began (BackgroundWait).
#include <string>

#include <BWAPI.h>
#include <runner/FrameTimes.h>

#include "BackgroundWait.h"

namespace runner {

class GuardedModule : public BWAPI::AIModule {
public:
    GuardedModule(BWAPI::AIModule& inner, BWAPI::Game& game, std::string library, FrameTimes& times,
                  BackgroundWait& background);

    // The first failure: "AI library PATH threw in CALLBACK: WHAT"; empty when none.
    const std::string& failure() const { return failure_; }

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
    template <typename Callback>
    void guard(const char* name, Callback&& callback);

    BWAPI::AIModule& inner_;
    BWAPI::Game& game_;
    std::string library_;
    FrameTimes& times_;
    BackgroundWait& background_;
    std::string failure_;
};

} // namespace runner
