/*
 * Runs one game frame by frame through sim::Session, with the plug-in's module wrapped in a
 * TimedModule that records its callback times into a FrameTimes. FrameEnd does the host's work for
 * each frame once: the screen log, the screenshots and the time rule, which makes the plug-in's
 * player leave at the first verdict. play_frames looks for a stop signal before each step.
 * drive_game then finishes the session, turns a callback's exception into a failure line, and
 * closes the screen log.
 */
#include "GameDriver.h"

#include <memory>

#include <runner/Interruption.h>
#include <sim/Session.h>

#include "BackgroundWait.h"
#include "ScreenLog.h"
#include "Screenshots.h"
#include "TimedModule.h"

namespace runner {

namespace {

// What the host does at the end of every frame, each frame once.
class FrameEnd {
public:
    FrameEnd(sim::SimGame& game, const DriveSetup& setup, Console& console, FrameTimes& times)
        : game_(game), setup_(setup), times_(times), screen_(game, console), screenshots_(game, console) {}

    void operator()(DriveOutcome& outcome) {
        const int frame = game_.getFrameCount();
        // FrameEnd runs after start, after each step and again after a callback error; a frame
        // count already seen is skipped.
        if (frame == last_frame_) {
            return;
        }
        last_frame_ = frame;
        screen_.after_frame();
        screenshots_.after_frame();
        // judge runs even without a time rule, so the over counts still fill the summary; a game
        // already over is not made to leave.
        if (times_.judge(frame) && setup_.time_rule_player >= 0 && !game_.is_over()) {
            outcome.time_loss = times_.verdict();
            outcome.time_loss_frame = frame;
            player_leaves(game_, setup_.time_rule_player);
        }
    }

    void close() { screen_.close(); }
    void abandon() { screen_.abandon(); }

private:
    sim::SimGame& game_;
    const DriveSetup& setup_;
    FrameTimes& times_;
    ScreenLog screen_;
    Screenshots screenshots_;
    int last_frame_ = -1;
};

// Plays from onStart until the game is over. False when a signal asked gamehost to stop: the
// game is given up where it stands, without onEnd.
bool play_frames(sim::SimGame& game, const DriveSetup& setup, sim::Session& session, FrameEnd& frame_end,
                 DriveOutcome& outcome) {
    session.start();
    frame_end(outcome);
    while (!game.is_over()) {
        if (interruption_signal() != 0) {
            frame_end.abandon();
            outcome.abandoned = true;
            return false;
        }
        if (setup.before_step) {
            setup.before_step();
        }
        // before_step may have ended the game (a replay at its recorded end), so it is checked
        // again before stepping.
        if (game.is_over()) {
            break;
        }
        const bool going = session.step();
        frame_end(outcome);
        if (!going) {
            break;
        }
    }
    return true;
}

} // namespace

void player_leaves(sim::SimGame& game, int player) {
    BWAPI::Player* previous = game.acting_player();
    game.set_acting_player(game.player(player));
    game.leaveGame();
    // The acting player is put back, so commands after the leave go out as before.
    game.set_acting_player(previous);
}

DriveOutcome drive_game(sim::SimGame& game, const DriveSetup& setup, Console& console) {
    DriveOutcome outcome;
    FrameTimes times(console.options.time_limits);
    BackgroundWait background(game, console);
    std::unique_ptr<TimedModule> timed;
    if (setup.module) {
        timed = std::make_unique<TimedModule>(*setup.module, game, times, background);
    }
    sim::Session session(game, timed.get());
    if (setup.frame_hook) {
        session.set_frame_hook(setup.frame_hook);
    }
    FrameEnd frame_end(game, setup, console, times);
    try {
        if (!play_frames(game, setup, session, frame_end, outcome)) {
            // An abandoned game returns without finish, close or a time summary; the screen log
            // was abandoned instead.
            return outcome;
        }
        session.finish();
    } catch (const sim::CallbackError& e) {
        // The session made the plug-in's player leave and gave the module its onEnd.
        const std::string prefix = e.callback() + ": ";
        const std::string what = e.what();
        outcome.failure = "AI library " + setup.plugin->path() + " threw in " + e.callback() + ": " +
                          (what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what);
        // Runs the frame's end work for the frame on which the error came, unless it already ran.
        frame_end(outcome);
    }
    frame_end.close();
    if (timed) {
        // Times are summed only when there was a module to time.
        outcome.times = times.summary();
    }
    return outcome;
}

} // namespace runner
