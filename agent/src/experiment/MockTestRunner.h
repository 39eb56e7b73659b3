#pragma once
#include "experiment/TestRunner.h"

namespace vorn {

// The runner of a game outside experiment mode: it still times case selections into its current
// record, but records no game, saves nothing and never reports the series as done.
class MockTestRunner : public TestRunner {
public:
    std::string database_path() override { return ""; }
    void load_settings(const settings&) override {}
    void reset() override {}
    void start_game(const std::string&) override {}
    void end_game(int, const std::string&) override {}
    void record_error(const std::string&) override {}
    bool all_games_done() const override { return false; }
    void stop_automatic_games() override {}
};

} // namespace vorn
