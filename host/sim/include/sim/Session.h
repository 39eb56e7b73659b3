#pragma once
// Drives one game for a plug-in module in the host's order of callbacks:
// onStart at frame 0, onUnitCreate for every start unit, then per frame { simulate, the
// frame's unit events, onFrame }, and at the end onEnd(isWinner).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <BWAPI/AIModule.h>
#include <sim/SimGame.h>

namespace sim {

// An exception that escaped a module callback, with the callback's name.
class CallbackError : public std::runtime_error {
public:
    CallbackError(const std::string& callback, const std::string& what)
        : std::runtime_error(callback + ": " + what), callback_(callback) {}
    const std::string& callback() const { return callback_; }

private:
    std::string callback_;
};

class Session {
public:
    // module may be null (no plug-in: only built-in players act).
    Session(SimGame& game, BWAPI::AIModule* module);

    // Called every frame before the module's onFrame (the built-in players' turn).
    void set_frame_hook(std::function<void(SimGame&)> hook);

    void start();  // onStart, then onUnitCreate for each start unit
    bool step();   // one frame; false once the game is over (or was left)
    void finish(); // onEnd(isWinner) exactly once
    // start, step until over, finish. A callback that throws makes the module's player leave
    // the game (so it loses) and gets nothing but onEnd after it; the exception becomes a
    // CallbackError, thrown by start, step or finish once the game is ended and onEnd was
    // attempted. This is the one guard around a module's callbacks.
    void run();

private:
    // Runs one module callback; an exception is kept and ends the game.
    template <typename F>
    void call(const char* name, F&& callback);
    void fail(const char* callback, const std::string& what);
    void deliver_events();
    bool stopped() const;
    void end_quietly();     // onEnd once, keeping the first error
    void throw_if_failed(); // ends the game and throws the kept error

    SimGame& game_;
    BWAPI::AIModule* module_;
    std::function<void(SimGame&)> frame_hook_;
    bool started_ = false;
    bool finished_ = false;
    std::unique_ptr<CallbackError> error_;
    bool error_thrown_ = false;
};

} // namespace sim
