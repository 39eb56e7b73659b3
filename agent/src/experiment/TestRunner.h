#pragma once
#include <memory>
#include <string>
#include <vector>

#include "experiment/Settings.h"

namespace vorn {

struct Case;
class CaseBase;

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

    TestRunner();
    virtual ~TestRunner();

    // Throws std::runtime_error "Already selecting a case".
    virtual void start_selection();
    // Throws std::runtime_error "Not currently selecting a case".
    virtual void end_selection(const Case& chosen, float score);
    // Closes an open selection without recording it (a selection that failed), so that the
    // next one can start.
    virtual void cancel_selection();
    virtual std::string database_path();
    // The case base that load_settings read, handed to the planner of the game so that it is
    // read once; null once taken, and before load_settings.
    std::unique_ptr<CaseBase> take_case_base();
    // Reads the test-settings file and the series so far, and proves that the series can be
    // recorded. Throws std::runtime_error (and logs it) when the test-settings file cannot be
    // opened, its game count is not a positive number or it names no case base; when the
    // results file does not parse; when the results file or bwapi.ini could not be written (a
    // test write and sync beside each fails); when the case base cannot be read or holds no
    // case (a case base that reads is kept for take_case_base); or when an
    // earlier game of this series in this process could not be recorded or could not stop the
    // series.
    virtual void load_settings(const settings& config);
    // Empties the settings and the results and rewrites the results file. Nothing in the system
    // calls it; it is part of the runner's interface.
    virtual void reset();
    virtual void start_game(const std::string& map_name);
    // Appends the game and rewrites the results file, under the file's lock and with the games
    // that another host playing the same series in this folder recorded meanwhile (the game's
    // number is its place in the file). When the file cannot be written, says so in the log and
    // on standard error and ends the series: the automatic menu is turned off, all_games_done
    // answers true, and the next runner of the series in this process refuses to start.
    virtual void end_game(int outcome, const std::string& enemy_race);
    virtual void record_error(const std::string& error);
    // True once the series holds as many games as it needs (or could not record a game); then
    // "bwapi-data/bwapi.ini" has its automatic menu turned off. Passes on the ini reader's and
    // writer's exceptions, after saying on standard error that the series could not be stopped
    // (the next runner of the series in this process then refuses to start).
    virtual bool all_games_done();

    // Read-only views for the module and for tests.
    const std::vector<TestData>& recorded_games() const { return results; }
    const TestData& current_game() const { return current; }
    const std::string& results_file() const { return results_path; }
    int games_needed() const { return games_to_play; }

private:
    void load_test_settings();
    void check_files_writable() const;
    void read_case_base();
    void reload_results();
    void save_results();
    void turn_auto_menu_off() const;

    std::string settings_path;
    std::string results_path;
    int games_to_play = 0;
    std::string setting_word;
    std::string database_file;
    std::unique_ptr<CaseBase> case_base;
    std::string setting_line;
    bool selecting = false;
    double selection_start = 0.0;
    std::vector<TestData> results;
    TestData current;
    // A game could not be recorded: the series has ended.
    bool series_stopped = false;
};

// "results/" followed by the test-settings file's name without folder and last extension, and ".res".
std::string results_file_for(const std::string& settings_path);

} // namespace vorn
