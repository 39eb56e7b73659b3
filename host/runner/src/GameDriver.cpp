#include "GameDriver.h"

#include <memory>

#include <sim/Session.h>

#include "BackgroundWait.h"
#include "GuardedModule.h"
#include "ScreenLog.h"
#include "Screenshots.h"

namespace runner {

namespace {

// What the host does at the end of every frame, each frame once.
class FrameEnd {
public:
    FrameEnd(sim::SimGame& game, const DriveSetup& setup, Console& console, FrameTimes& times)
        : game_(game), setup_(setup), times_(times), screen_(game, console), screenshots_(game, console) {}

    void operator()(DriveOutcome& outcome) {
        const int frame = game_.getFrameCount();
        if (frame == last_frame_) {
            return;
        }
        last_frame_ = frame;
        screen_.after_frame();
        screenshots_.after_frame();
        if (times_.judge(frame) && setup_.time_rule_player >= 0 && !game_.is_over()) {
            outcome.time_loss = times_.verdict();
            outcome.time_loss_frame = frame;
            player_leaves(game_, setup_.time_rule_player);
        }
    }

    void close() { screen_.close(); }

private:
    sim::SimGame& game_;
    const DriveSetup& setup_;
    FrameTimes& times_;
    ScreenLog screen_;
    Screenshots screenshots_;
    int last_frame_ = -1;
};

} // namespace

void player_leaves(sim::SimGame& game, int player) {
    BWAPI::Player* previous = game.acting_player();
    game.set_acting_player(game.player(player));
    game.leaveGame();
    game.set_acting_player(previous);
}

DriveOutcome drive_game(sim::SimGame& game, const DriveSetup& setup, Console& console) {
    DriveOutcome outcome;
    FrameTimes times(console.options.time_limits);
    BackgroundWait background(game, console);
    std::unique_ptr<GuardedModule> guarded;
    if (setup.module) {
        guarded =
            std::make_unique<GuardedModule>(*setup.module, game, setup.plugin->path(), times, background);
    }
    sim::Session session(game, guarded.get());
    if (setup.frame_hook) {
        session.set_frame_hook(setup.frame_hook);
    }
    FrameEnd frame_end(game, setup, console, times);
    session.start();
    frame_end(outcome);
    while (!game.is_over()) {
        if (setup.before_step) {
            setup.before_step();
        }
        if (game.is_over()) {
            break;
        }
        const bool going = session.step();
        frame_end(outcome);
        if (!going) {
            break;
        }
    }
    session.finish();
    frame_end.close();
    if (guarded) {
        outcome.failure = guarded->failure();
        outcome.times = times.summary();
    }
    return outcome;
}

} // namespace runner
