#pragma once
// The recorder plug-in's module: traces every two-player replay that has not been traced
// before, writes its trace and the index of traced replays, and stops the series of replays
// when a replay is not to be traced. No callback lets an exception reach the host, and none
// leaves the recorder half on: a callback that fails while the game is traced ends the tracing,
// says so to the host and leaves the game.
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
    // Runs a callback's work; what it throws is logged, and ends the tracing when it was on.
    template <class Work>
    void guarded(const char* callback, Work&& work);
    void callback_failed(const char* callback, const char* what);

    void start_game();
    void end_game();
    void store_trace();
    // Stops the series, says why on standard error (the log has it already) and leaves the game.
    void refuse_game(const std::string& why);
    void load_traced_replays();
    // Copies the stop file over the configuration; "" when it did, else why not.
    std::string stop_replays();

    vorn::TraceRecorder recorder;
    // Keys (map path names) of the replays traced so far.
    std::vector<std::string> traced_replays;
    // True only once onStart has decided to trace the game and everything it does for that has
    // been done; onEnd writes only while it is true.
    bool tracing = false;
};
