#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "experiment/GameClaims.h"
#include "experiment/Settings.h"

namespace vorn {

struct Case;
class CaseBase;

// The experiment needs no more games: the results file holds them all, or processes that still
// run play the rest. No game is to be played; what() says why.
class SeriesComplete : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays a series of games as an experiment: records how each game ended and how long each case
// selection took, keeps the series in "results/<name>.res" across games, and turns the host's
// automatic menu off when the series is complete. Hosts that share the game folder share the
// series: each game is claimed before it is played and recorded under the results file's lock,
// and together they record no more games than the experiment asks for.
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
    // Gives back the claim of a game that was never recorded (the game was abandoned).
    virtual ~TestRunner();
    TestRunner(const TestRunner&) = delete;
    TestRunner& operator=(const TestRunner&) = delete;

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
    // Reads the test-settings file and the series so far, proves that the series can be
    // recorded and claims the coming game. Throws SeriesComplete when the series needs no more
    // games. Throws std::runtime_error (and logs it) when the test-settings file cannot be
    // opened, its game count is not a whole number from 1 up or it names no case base; when
    // the results file is there but is not one whole archive of games, or its lock or claims
    // cannot be had; when the results file or bwapi.ini could not be written (a test write and
    // sync beside each fails); when the case base cannot be read or holds no case (a case base that
    // reads is kept for take_case_base); or when an earlier game of this series in this process
    // could not be recorded or could not stop the series.
    virtual void load_settings(const settings& config);
    // Empties the settings and the results and rewrites the results file. Nothing in the system
    // calls it; it is part of the runner's interface.
    virtual void reset();
    virtual void start_game(const std::string& map_name);
    // Adds the game to the results file under the file's lock, after the games that other hosts
    // playing the same series in this folder recorded meanwhile (the game's number is its place
    // in the file), and gives back its claim. A game is not recorded when the file already holds
    // every game asked for, or when a signal ended the wait for the lock (the host is stopping).
    // When the file cannot be read whole or written, says so in the log and on standard error
    // and ends the series: all_games_done answers true, and the next runner of the series in
    // this process refuses to start.
    virtual void end_game(int outcome, const std::string& enemy_race);
    virtual void record_error(const std::string& error);
    // True once the series holds as many games as it needs (or could not record a game).
    virtual bool all_games_done() const;
    // Turns the automatic menu of "bwapi-data/bwapi.ini" off, so that the host starts no further
    // game. Passes on the ini reader's and writer's exceptions, after saying on standard error
    // that the series could not be stopped (the next runner of the series in this process then
    // refuses to start).
    virtual void stop_automatic_games();

    // Read-only views for the module and for tests.
    // The games in the results file when it was last read, the game recorded then included.
    std::size_t recorded_games() const { return recorded; }
    const TestData& current_game() const { return current; }
    const std::string& results_file() const { return results_path; }
    int games_needed() const { return games_to_play; }
    // Whether the coming game is claimed and not yet recorded.
    bool holds_claim() const { return claim.has_value(); }

private:
    void load_test_settings();
    void check_files_writable() const;
    void read_case_base();
    // Under the results file's lock: reads the file to its end and the live claims, and claims
    // the coming game, unless the series needs no more (SeriesComplete).
    void claim_game();
    void record_game();
    // Takes this runner's claim out of the claims file; the results file's lock is held.
    void release_claim();
    // The same for a game that will not be recorded, under the lock.
    void give_back_claim();
    void stop_series(const std::string& reason);

    std::string settings_path;
    std::string results_path;
    int games_to_play = 0;
    std::string setting_word;
    std::string database_file;
    std::unique_ptr<CaseBase> case_base;
    std::string setting_line;
    bool selecting = false;
    double selection_start = 0.0;
    // The count of the results file's games, which are never held in memory all at once.
    std::size_t recorded = 0;
    TestData current;
    // The claim of the coming game, until it is recorded or given back.
    std::optional<GameClaim> claim;
    // A game could not be recorded: the series has ended.
    bool series_stopped = false;
};

// "results/" followed by the test-settings file's name without folder and last extension, and ".res".
std::string results_file_for(const std::string& settings_path);

} // namespace vorn
