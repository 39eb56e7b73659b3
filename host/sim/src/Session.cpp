/*
 * Drives an AIModule through a SimGame. start calls onStart once, each step advances the game and
 * delivers unit events, sent texts, the frame hook and onFrame, and finish calls onEnd. Every
 * callback goes through call, which makes the game's self the acting player and turns an exception
 * into a stored CallbackError. The first failure makes the player leave, stops all later callbacks
 * except onEnd, and is thrown once after onEnd ran. run calls them in that order.
 */
#include <sim/Session.h>

namespace sim {

using namespace BWAPI;

Session::Session(SimGame& game, AIModule* module) : game_(game), module_(module) {
    // Points the global game pointer at this game so the module's calls reach it.
    Broodwar = &game;
}

void Session::set_frame_hook(std::function<void(SimGame&)> hook) {
    frame_hook_ = std::move(hook);
}

template <typename F>
void Session::call(const char* name, F&& callback) {
    // Skipped without a module or after a failure, so only the first error is kept.
    if (!module_ || error_) {
        return;
    }
    game_.set_acting_player(game_.self());
    try {
        callback();
    } catch (const std::exception& e) {
        fail(name, e.what());
    } catch (...) {
        fail(name, "an exception of unknown type");
    }
}

void Session::fail(const char* callback, const std::string& what) {
    error_ = std::make_unique<CallbackError>(callback, what);
    // The module's player leaves the game, as a host does with a plug-in that failed: it loses,
    // and the game's record (a replay) shows the leave. The watcher of a replay ends it.
    game_.leaveGame();
}

bool Session::stopped() const {
    return error_ || game_.left_game();
}

void Session::deliver_events() {
    for (const UnitEvent& e : game_.take_events()) {
        if (stopped()) {
            return; // leaving ends the game after the callback that asked for it
        }
        Unit* u = e.unit;
        switch (e.kind) {
        case EventKind::Create:
            call("onUnitCreate", [&] { module_->onUnitCreate(u); });
            break;
        case EventKind::Destroy:
            call("onUnitDestroy", [&] { module_->onUnitDestroy(u); });
            // Client info is cleared only after the module has seen the destruction.
            u->setClientInfo(nullptr);
            break;
        case EventKind::Morph:
            call("onUnitMorph", [&] { module_->onUnitMorph(u); });
            break;
        case EventKind::Show:
            call("onUnitShow", [&] { module_->onUnitShow(u); });
            break;
        case EventKind::Hide:
            call("onUnitHide", [&] { module_->onUnitHide(u); });
            break;
        case EventKind::Renegade:
            call("onUnitRenegade", [&] { module_->onUnitRenegade(u); });
            break;
        }
    }
}

void Session::start() {
    if (started_) {
        return;
    }
    started_ = true;
    call("onStart", [&] { module_->onStart(); });
    if (!stopped()) {
        deliver_events();
    }
    throw_if_failed();
}

bool Session::step() {
    if (!started_) {
        start();
    }
    if (finished_ || game_.is_over() || stopped()) {
        return false;
    }
    game_.step();
    deliver_events();
    // Texts, the hook and onFrame run only while the game is still going and no callback failed.
    if (!stopped() && !game_.is_over()) {
        for (const std::string& text : game_.take_user_texts()) {
            call("onSendText", [&] { module_->onSendText(text); });
        }
        if (frame_hook_) {
            frame_hook_(game_);
        }
        if (!stopped()) {
            call("onFrame", [&] { module_->onFrame(); });
        }
    }
    throw_if_failed();
    return !game_.is_over() && !stopped();
}

void Session::end_quietly() {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (!game_.is_over()) {
        game_.end_without_winner();
    }
    Player* self = game_.self();
    // Read before onEnd, from the result the game already settled.
    bool won = self && self->isVictorious();
    // The earlier error is set aside so call runs onEnd even after a failure, then put back so the
    // first error is the one thrown; without one, a failure inside onEnd stays stored.
    std::unique_ptr<CallbackError> earlier = std::move(error_);
    call("onEnd", [&] { module_->onEnd(won); });
    if (earlier) {
        error_ = std::move(earlier);
    }
}

void Session::throw_if_failed() {
    if (!error_ || error_thrown_) {
        return;
    }
    // Marked first so the error is thrown only once, even across later calls of step or finish.
    error_thrown_ = true;
    end_quietly();
    throw CallbackError(*error_);
}

void Session::finish() {
    end_quietly();
    throw_if_failed();
}

void Session::run() {
    start();
    while (step()) {
    }
    finish();
}

} // namespace sim
