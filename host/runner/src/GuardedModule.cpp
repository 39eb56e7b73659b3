/*
 * Wraps every callback of a plug-in's module in guard, which times it, catches any exception and
 * makes the player leave the game on failure. Each override only passes guard a lambda that calls
 * the same method on the inner module with the same arguments. The first failure text is kept in
 * failure_. From then on, only onEnd still reaches the inner module. Times go to the shared
 * FrameTimes: onStart and onEnd into their own slots, every other callback under the frame it
 * began in. BackgroundWait is told after each callback, outside the timed span.
 */
#include "GuardedModule.h"

#include <chrono>
#include <cstring>
#include <utility>

namespace runner {

GuardedModule::GuardedModule(BWAPI::AIModule& inner, BWAPI::Game& game, std::string library,
                             FrameTimes& times, BackgroundWait& background)
    : inner_(inner), game_(game), library_(std::move(library)), times_(times), background_(background) {}

template <typename Callback>
void GuardedModule::guard(const char* name, Callback&& callback) {
    // Callbacks are told apart by comparing name as text. A name passed by an override that
    // differs from these strings would be timed as a frame callback, and after a failure it would
    // be skipped.
    const bool on_end = std::strcmp(name, "onEnd") == 0;
    // After a failure the module gets nothing but its onEnd.
    if (!failure_.empty() && !on_end) {
        return;
    }
    // Read before the callback runs, so the time is recorded against the frame in which the
    // callback started.
    const int frame = game_.getFrameCount();
    const auto start = std::chrono::steady_clock::now();
    // Starts true so that only a normal return from the callback clears it; both catch branches
    // leave it set.
    bool failed = true;
    std::string what;
    try {
        callback();
        failed = false;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception of unknown type";
    }
    // Taken after the try, so the time is recorded even when the callback threw.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (std::strcmp(name, "onStart") == 0) {
        times_.add_start(ms);
    } else if (on_end) {
        times_.add_end(ms);
    } else {
        times_.add(frame, ms);
    }
    // Runs after the time was taken, so waiting for background work is not counted against the
    // plug-in.
    background_.after_callback(name);
    if (!failed) {
        return;
    }
    // Only the first failure is kept. A later throw, such as one from onEnd after an earlier
    // failure, still leads to leaveGame but leaves the message unchanged.
    if (failure_.empty()) {
        failure_ = "AI library " + library_ + " threw in " + name + ": " + what;
    }
    game_.leaveGame();
}

void GuardedModule::onStart() {
    guard("onStart", [&] { inner_.onStart(); });
}
void GuardedModule::onEnd(bool isWinner) {
    guard("onEnd", [&] { inner_.onEnd(isWinner); });
}
void GuardedModule::onFrame() {
    guard("onFrame", [&] { inner_.onFrame(); });
}
void GuardedModule::onSendText(std::string text) {
    guard("onSendText", [&] { inner_.onSendText(text); });
}
void GuardedModule::onReceiveText(BWAPI::Player* player, std::string text) {
    guard("onReceiveText", [&] { inner_.onReceiveText(player, text); });
}
void GuardedModule::onPlayerLeft(BWAPI::Player* player) {
    guard("onPlayerLeft", [&] { inner_.onPlayerLeft(player); });
}
void GuardedModule::onNukeDetect(BWAPI::Position target) {
    guard("onNukeDetect", [&] { inner_.onNukeDetect(target); });
}
void GuardedModule::onUnitDiscover(BWAPI::Unit* unit) {
    guard("onUnitDiscover", [&] { inner_.onUnitDiscover(unit); });
}
void GuardedModule::onUnitEvade(BWAPI::Unit* unit) {
    guard("onUnitEvade", [&] { inner_.onUnitEvade(unit); });
}
void GuardedModule::onUnitShow(BWAPI::Unit* unit) {
    guard("onUnitShow", [&] { inner_.onUnitShow(unit); });
}
void GuardedModule::onUnitHide(BWAPI::Unit* unit) {
    guard("onUnitHide", [&] { inner_.onUnitHide(unit); });
}
void GuardedModule::onUnitCreate(BWAPI::Unit* unit) {
    guard("onUnitCreate", [&] { inner_.onUnitCreate(unit); });
}
void GuardedModule::onUnitDestroy(BWAPI::Unit* unit) {
    guard("onUnitDestroy", [&] { inner_.onUnitDestroy(unit); });
}
void GuardedModule::onUnitMorph(BWAPI::Unit* unit) {
    guard("onUnitMorph", [&] { inner_.onUnitMorph(unit); });
}
void GuardedModule::onUnitRenegade(BWAPI::Unit* unit) {
    guard("onUnitRenegade", [&] { inner_.onUnitRenegade(unit); });
}
void GuardedModule::onSaveGame(std::string gameName) {
    guard("onSaveGame", [&] { inner_.onSaveGame(gameName); });
}

} // namespace runner
