#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <BWAPI/AIModule.h>

#include "experiment/Settings.h"
#include "experiment/TestRunner.h"
#include "messages/ILayer.h"
#include "messages/MessageHub.h"
#include "units/UnitInfoRegistry.h"

// The agent as the host sees it. One module serves one game: onStart, a frame callback per
// frame with the unit events in between, onEnd. No callback lets an exception reach the host.
class Ombrafel : public BWAPI::AIModule {
public:
    // Reads settings.txt. Throws std::runtime_error when settings.txt is there but cannot be
    // read or holds a malformed value, and in experiment mode when the experiment's runner
    // cannot be built; throws vorn::SeriesComplete when the experiment needs no more games (see
    // TestRunner::load_settings).
    Ombrafel();
    // Waits for a running terrain analysis, then frees the layers before the hub they use.
    ~Ombrafel() override;
    Ombrafel(const Ombrafel&) = delete;
    Ombrafel& operator=(const Ombrafel&) = delete;

    void onStart() override;
    void onEnd(bool isWinner) override;
    // Outside replays: runs the reactive layer, the executive and the planner, in this order,
    // under one guard that logs whatever escapes them.
    void onFrame() override;
    void onSendText(std::string text) override;
    void onUnitDiscover(BWAPI::Unit* unit) override;
    void onUnitEvade(BWAPI::Unit* unit) override;
    void onUnitCreate(BWAPI::Unit* unit) override;
    void onUnitDestroy(BWAPI::Unit* unit) override;
    void onUnitMorph(BWAPI::Unit* unit) override;
    void onUnitRenegade(BWAPI::Unit* unit) override;

    // Takes the three layers and registers them with a fresh hub from top to bottom: planner,
    // executive, reactive layer. The start of a game hands its layers over here; tests hand
    // over their own. A missing layer is skipped by every callback.
    void install_layers(std::unique_ptr<vorn::ILayer> planner, std::unique_ptr<vorn::ILayer> executive,
                        std::unique_ptr<vorn::ILayer> reactive);

    // The layers of the running game, null before onStart, in a replay and for a layer that
    // failed to start (for tests and tools that watch the agent play).
    vorn::ILayer* planner_layer() const { return planner.get(); }
    vorn::ILayer* executive_layer() const { return executive.get(); }
    vorn::ILayer* reactive_layer() const { return reactive.get(); }

    // Whether the terrain analysis of this game has ended.
    bool analysis_finished() const { return analysis_done.load(); }

private:
    void start_map_analysis();
    void analyze_map();
    void join_analysis();
    // On the game thread: reports the end of the analysis once, when it first sees its result
    // published, or its thread's flag set when there is none.
    void announce_analysis_end();
    void attach_unit_info(BWAPI::Unit* unit);
    // Reads settings.txt and builds the experiment runner, or the inert runner when there is
    // no experiment.
    void create_runner();
    void run_self_tests();
    // Planner, executive and reactive layer, registered in this order; the executive then
    // sets up harvesting.
    void create_layers();
    // The planner plans with the experiment's case base, or with the default one.
    std::unique_ptr<vorn::ILayer> create_planner();
    void apply_display_settings();
    void report_game_end(bool isWinner);

    std::unique_ptr<vorn::ILayer> planner;
    std::unique_ptr<vorn::ILayer> executive;
    std::unique_ptr<vorn::ILayer> reactive;
    vorn::MessageHub hub;
    std::atomic<bool> analysis_done{false};
    bool analysis_announced = false;
    // Written by the analysis thread before it sets analysis_done, read only after.
    std::string analysis_error;
    std::thread analysis_thread;
    vorn::UnitInfoRegistry unit_infos;
    // Experiment mode: settings.txt names a test-settings file.
    bool testing = false;
    std::unique_ptr<vorn::TestRunner> runner;
    vorn::settings config;
    // The runner records a game only when it saw the game start.
    bool runner_game_started = false;
};
