#pragma once
// Two recorders watching the same game, driven as the recorder module drives its one: a reference
// that asks the host every question every frame, and one that asks as the module's recorder does,
// so that a test can compare what they wrote.
#include <BWAPI.h>

#include "trace/TraceRecorder.h"

namespace testsupport {

class RecorderPair : public BWAPI::AIModule {
public:
    RecorderPair() {
        every.set_upgrade_scan(vorn::TraceRecorder::UpgradeScan::Every);
        every.set_sampling(vorn::TraceRecorder::Sampling::Every);
    }
    void onStart() override {
        both([](vorn::TraceRecorder& r) { r.begin_game(); });
    }
    void onFrame() override {
        both([](vorn::TraceRecorder& r) { r.update(); });
    }
    void onUnitCreate(BWAPI::Unit* unit) override {
        both([unit](vorn::TraceRecorder& r) { r.unit_created(unit); });
    }
    void onUnitMorph(BWAPI::Unit* unit) override {
        both([unit](vorn::TraceRecorder& r) { r.unit_morphed(unit); });
    }
    void onUnitDestroy(BWAPI::Unit* unit) override {
        both([unit](vorn::TraceRecorder& r) { r.unit_destroyed(unit); });
    }
    void onUnitRenegade(BWAPI::Unit* unit) override {
        both([unit](vorn::TraceRecorder& r) { r.unit_renegade(unit); });
    }

    vorn::TraceRecorder every;
    vorn::TraceRecorder lean; // as the module sets it up

private:
    template <typename F>
    void both(F f) {
        f(every);
        f(lean);
    }
};

} // namespace testsupport
