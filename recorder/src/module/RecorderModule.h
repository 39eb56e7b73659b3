#pragma once
// The recorder plug-in's module: traces every two-player replay that has not been traced
// before, writes its trace and the index of traced replays, and stops the series of replays
// when a replay is not to be traced. No callback lets an exception reach the host.
#include <string>
#include <vector>

#include <BWAPI.h>

#include "trace/TraceRecorder.h"

// Named Ombrafel like the agent's module class: each plug-in keeps its symbols to itself, so the
// two never clash in one host.
class Ombrafel : public BWAPI::AIModule {
public:
    ~Ombrafel() override = default;
    void onStart() override;
    void onEnd(bool isWinner) override;
    void onFrame() override;
    void onSendText(std::string text) override;
    void onUnitCreate(BWAPI::Unit* unit) override;
    void onUnitDestroy(BWAPI::Unit* unit) override;
    void onUnitMorph(BWAPI::Unit* unit) override;
    void onUnitRenegade(BWAPI::Unit* unit) override;

private:
    void start_game();
    void end_game();
    void store_trace();
    void refuse_game();
    void load_traced_replays();
    void stop_replays();

    vorn::TraceRecorder recorder;
    // Keys (map path names) of the replays traced so far.
    std::vector<std::string> traced_replays;
    // False once onStart refused the game; onEnd writes only while it is true.
    bool tracing = false;
};
