#pragma once
// Drives one game through sim::Session from onStart to onEnd, the plug-in's module (if any)
// behind a TimedModule that times its callbacks, and after every frame: the screen lines, the
// progress line, the screenshots asked for, and the time rule.
#include <functional>
#include <optional>
#include <string>

#include <BWAPI/AIModule.h>
#include <runner/Console.h>
#include <runner/FrameTimes.h>
#include <runner/PluginLoader.h>
#include <sim/SimGame.h>

namespace runner {

struct DriveSetup {
    BWAPI::AIModule* module = nullptr; // the plug-in's module; null: nobody but built-in players
    const Plugin* plugin = nullptr;    // its library, set with module
    // The plug-in's player, who leaves the game when over the time limits; -1: no time rule.
    int time_rule_player = -1;
    std::function<void(sim::SimGame&)> frame_hook; // the built-in players' turn, each frame
    std::function<void()> before_step;             // may end the game (a replay at its recorded end)
};

struct DriveOutcome {
    std::string failure;   // what the plug-in threw: "AI library PATH threw in CALLBACK: WHAT"
    std::string time_loss; // why the time rule ended the game ("1 frame over 10 s"); empty if it did not
    int time_loss_frame = -1;
    std::optional<TimeSummary> times; // the plug-in's time, when it had a module
    // A signal asked gamehost to stop: the game was left where it stood, without onEnd.
    bool abandoned = false;
};

// Between frames it looks whether a signal asked gamehost to stop; then it gives the game up
// at once, without onEnd, and says so in the outcome.
DriveOutcome drive_game(sim::SimGame& game, const DriveSetup& setup, Console& console);

// The player leaves the game as if it had called leaveGame itself.
void player_leaves(sim::SimGame& game, int player);

} // namespace runner
