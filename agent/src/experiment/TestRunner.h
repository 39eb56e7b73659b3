#pragma once
#include <string>
#include <vector>

#include "experiment/Settings.h"

namespace vorn {

struct Case;

// Plays a series of games as an experiment: records how each game ended and how long each case
// selection took, keeps the series in "results/<name>.res" across games, and turns the host's
// automatic menu off when the series is complete.
class TestRunner {
public:
    struct SelectionData {
        double elapsed = 0.0; // milliseconds
        std::string case_name = "INVALID";
        float score = -1.0f;
    };

    struct TestData {
        int number = 0;
        std::string map_name;
        std::string enemy_race;
        int outcome = 0; // 3 running, 0 won, 1 lost, 2 error
        std::string error;
        std::vector<SelectionData> selections;
    };

    static constexpr int outcome_won = 0;
    static constexpr int outcome_lost = 1;
    static constexpr int outcome_error = 2;
    static constexpr int outcome_running = 3;

    virtual ~TestRunner() = default;

    // Throws std::runtime_error "Already selecting a case".
    virtual void start_selection();
    // Throws std::runtime_error "Not currently selecting a case".
    virtual void end_selection(const Case& chosen, float score);
    // Closes an open selection without recording it (a selection that failed), so that the
    // next one can start.
    virtual void cancel_selection();
    virtual std::string database_path();
    // Reads the test-settings file and the series so far. Throws std::runtime_error when the
    // test-settings file cannot be opened or the results file does not parse.
    virtual void load_settings(const settings& config);
    virtual void reset();
    virtual void start_game(const std::string& map_name);
    virtual void end_game(int outcome, const std::string& enemy_race);
    virtual void record_error(const std::string& error);
    // True once the series holds as many games as it needs; then "bwapi-data/bwapi.ini" has
    // its automatic menu turned off. Passes on the ini reader's and writer's exceptions.
    virtual bool all_games_done();

    // Read-only views for the module and for tests.
    const std::vector<TestData>& recorded_games() const { return results; }
    const TestData& current_game() const { return current; }
    const std::string& results_file() const { return results_path; }
    int games_needed() const { return games_to_play; }

private:
    void read_test_settings();
    void save_results() const;

    std::string settings_path;
    std::string results_path;
    int games_to_play = 0;
    std::string setting_word;
    std::string database_file;
    std::string setting_line;
    bool selecting = false;
    double selection_start = 0.0;
    std::vector<TestData> results;
    TestData current;
};

// "results/" followed by the test-settings file's name without folder and last extension, and ".res".
std::string results_file_for(const std::string& settings_path);

} // namespace vorn
