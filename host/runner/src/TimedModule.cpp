/*
 * Wraps a BWAPI::AIModule and forwards every callback to it unchanged, timing each call with
 * steady_clock through a scoped Timed object. onStart and onEnd are recorded as their own times.
 * Every other callback is recorded against the frame count read when it began. After each callback
 * is timed, background_ is told the callback's name.
 */
#include "TimedModule.h"

#include <chrono>
#include <cstring>

namespace runner {

// Measures one callback from construction to destruction. The measurement is recorded in the
// destructor, so a callback that throws is still timed and reported while the stack unwinds.
class TimedModule::Timed {
public:
    Timed(TimedModule& module, const char* name)
        : module_(module), name_(name), frame_(module.game_.getFrameCount()),
          start_(std::chrono::steady_clock::now()) {}
    ~Timed() {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        // The names are compared by content with strcmp, so the check does not depend on the
        // string literals sharing one address.
        if (std::strcmp(name_, "onStart") == 0) {
            module_.times_.add_start(ms);
        } else if (std::strcmp(name_, "onEnd") == 0) {
            module_.times_.add_end(ms);
        } else {
            module_.times_.add(frame_, ms);
        }
        // Called only after the time is recorded, so whatever background_ does here is not counted
        // in the callback's time.
        module_.background_.after_callback(name_);
    }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

private:
    TimedModule& module_;
    const char* name_;
    int frame_;
    std::chrono::steady_clock::time_point start_;
};

TimedModule::TimedModule(BWAPI::AIModule& inner, BWAPI::Game& game, FrameTimes& times,
                         BackgroundWait& background)
    : inner_(inner), game_(game), times_(times), background_(background) {}

void TimedModule::onStart() {
    const Timed timed(*this, "onStart");
    inner_.onStart();
}
void TimedModule::onEnd(bool isWinner) {
    const Timed timed(*this, "onEnd");
    inner_.onEnd(isWinner);
}
void TimedModule::onFrame() {
    const Timed timed(*this, "onFrame");
    inner_.onFrame();
}
void TimedModule::onSendText(std::string text) {
    const Timed timed(*this, "onSendText");
    inner_.onSendText(text);
}
void TimedModule::onReceiveText(BWAPI::Player* player, std::string text) {
    const Timed timed(*this, "onReceiveText");
    inner_.onReceiveText(player, text);
}
void TimedModule::onPlayerLeft(BWAPI::Player* player) {
    const Timed timed(*this, "onPlayerLeft");
    inner_.onPlayerLeft(player);
}
void TimedModule::onNukeDetect(BWAPI::Position target) {
    const Timed timed(*this, "onNukeDetect");
    inner_.onNukeDetect(target);
}
void TimedModule::onUnitDiscover(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitDiscover");
    inner_.onUnitDiscover(unit);
}
void TimedModule::onUnitEvade(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitEvade");
    inner_.onUnitEvade(unit);
}
void TimedModule::onUnitShow(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitShow");
    inner_.onUnitShow(unit);
}
void TimedModule::onUnitHide(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitHide");
    inner_.onUnitHide(unit);
}
void TimedModule::onUnitCreate(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitCreate");
    inner_.onUnitCreate(unit);
}
void TimedModule::onUnitDestroy(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitDestroy");
    inner_.onUnitDestroy(unit);
}
void TimedModule::onUnitMorph(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitMorph");
    inner_.onUnitMorph(unit);
}
void TimedModule::onUnitRenegade(BWAPI::Unit* unit) {
    const Timed timed(*this, "onUnitRenegade");
    inner_.onUnitRenegade(unit);
}
void TimedModule::onSaveGame(std::string gameName) {
    const Timed timed(*this, "onSaveGame");
    inner_.onSaveGame(gameName);
}

} // namespace runner
