#include "experiment/TestRunner.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include <BWAPI.h>

#include "config/Ini.h"
#include "config/TextFiles.h"
#include "experiment/CaseBaseCheck.h"
#include "experiment/ResultsArchive.h"
#include "experiment/ResultsFile.h"
#include "experiment/SelectionClock.h"
#include "experiment/TestSettings.h"
#include "fileio/FileLock.h"
#include "fileio/ReplaceFile.h"
#include "fileio/Temporaries.h"
#include "pluginlib/Log.h"
#include "util/Strings.h"

namespace vorn {

namespace {

const char* const host_config_file = "bwapi-data/bwapi.ini";

std::string as_local_path(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// Why a series could not be recorded, by the absolute path of its results file. The plug-in
// stays loaded for the whole series, so the runner of its next game learns that the last one
// was not recorded, or that the series could not be stopped, and refuses to go on.
class UnrecordedSeries {
public:
    std::string reason(const std::string& results_path) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = reasons_.find(key(results_path));
        return found == reasons_.end() ? std::string() : found->second;
    }
    // The first reason stays.
    void remember(const std::string& results_path, const std::string& reason) {
        std::lock_guard<std::mutex> lock(mutex_);
        reasons_.emplace(key(results_path), reason);
    }

private:
    static std::string key(const std::string& results_path) {
        std::error_code ignored;
        return std::filesystem::absolute(results_path, ignored).lexically_normal().string();
    }

    std::mutex mutex_;
    std::map<std::string, std::string> reasons_;
};

UnrecordedSeries& unrecorded_series() {
    static UnrecordedSeries series;
    return series;
}

// Says on standard error and in the log that the series could not be recorded as it must be,
// and remembers it for the next game of the series.
void report_unrecorded(const std::string& results_path, const std::string& message) {
    log_info("ERROR: %s", message.c_str());
    std::cerr << "ERROR: " << message << std::endl;
    if (BWAPI::Broodwar) {
        BWAPI::Broodwar->reportFailure(message.c_str());
    }
    unrecorded_series().remember(results_path, message);
}

// The plug-in waits for the lock of a file that another process holds: the user sees why the
// game does not go on.
void report_lock_wait(const std::string& lock_path) {
    log_info("INFO: waiting for the lock %s, which another process holds", lock_path.c_str());
    std::cerr << "Ombrafel: waiting for the lock " << lock_path << ", which another process holds"
              << std::endl;
}

// The name as a shell wildcard that matches only itself.
std::string literal_pattern(const std::string& name) {
    std::string pattern;
    for (const char c : name) {
        if (c == '*' || c == '?' || c == '[' || c == '\\') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

// A process killed while it replaced the results file or its claims left its temporary file
// beside them; once that process is gone, the next game of the series takes it away. Nothing
// else in the folder is touched.
void remove_stale_temporaries_of(const std::string& results_path) {
    const std::filesystem::path path(results_path);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::string name = path.filename().string();
    const std::vector<std::string> patterns = {literal_pattern(name), literal_pattern(claims_file_for(name))};
    for (const std::string& removed : fileio::remove_stale_temporaries(folder, patterns)) {
        log_info("INFO: removed %s, a temporary file left by a process that is gone", removed.c_str());
    }
}

std::string series_complete_reason(const std::string& results_path, std::size_t recorded, std::size_t claimed,
                                   int games) {
    std::string reason = "the experiment " + results_path + " holds " + std::to_string(recorded) + " of " +
                         std::to_string(games) + " games";
    if (claimed > 0) {
        reason += ", and other processes play the remaining " + std::to_string(claimed);
    }
    return reason;
}

} // namespace

std::string results_file_for(const std::string& settings_path) {
    std::string file_name = split_path(as_local_path(settings_path)).second;
    return "results/" + split_extension(file_name).first + ".res";
}

void TestRunner::start_selection() {
    if (selecting) {
        throw std::runtime_error("Already selecting a case");
    }
    selecting = true;
    selection_start = selection_clock_ms();
}

TestRunner::TestRunner() = default;

std::string TestRunner::database_path() {
    return database_file;
}

TestRunner::~TestRunner() {
    try {
        give_back_claim();
    } catch (...) {
        // Nothing may leave a destructor.
    }
}

void TestRunner::give_back_claim() {
    if (!claim) {
        return;
    }
    // The game was never recorded: its claim must not hold a place of the series while this
    // process goes on. Should the lock not be had, the claim is void once the process ends.
    const fileio::FileLock lock(results_path, report_lock_wait);
    if (lock.locked()) {
        release_claim();
    } else {
        log_info("WARNING: the claim of an unrecorded game stays in %s until this process ends: %s",
                 claims_file_for(results_path).c_str(), lock.failure().c_str());
        claim.reset();
    }
}

std::unique_ptr<CaseBase> TestRunner::take_case_base() {
    return std::move(case_base);
}

void TestRunner::load_settings(const settings& config) {
    settings_path = as_local_path(config.test_file);
    results_path = results_file_for(settings_path);
    try {
        load_test_settings();
        const std::string earlier_failure = unrecorded_series().reason(results_path);
        if (!earlier_failure.empty()) {
            throw std::runtime_error(earlier_failure + " (in an earlier game of this series)");
        }
        check_files_writable();
        claim_game();
        read_case_base();
    } catch (const SeriesComplete& e) {
        log_info("INFO: %s; no game is played", e.what());
        throw;
    } catch (const std::exception& e) {
        log_info("ERROR: %s", e.what());
        give_back_claim();
        throw;
    }
}

void TestRunner::load_test_settings() {
    const std::optional<std::string> text = read_text_file(settings_path);
    if (!text) {
        throw std::runtime_error("Could not open file: " + settings_path);
    }
    const TestSettings values = read_test_settings(*text, settings_path);
    games_to_play = values.games_to_play;
    setting_word = values.setting_word;
    database_file = values.database_file;
    setting_line = values.setting_line;
}

void TestRunner::check_files_writable() const {
    // The results file is rewritten after every game, and bwapi.ini when the series ends: both
    // are tried before the first game (bytes written and synced beside them), so a full disk or
    // a read-only folder stops the series before it plays a game it could not record or stop.
    std::string failure = fileio::check_writable(results_path);
    if (!failure.empty()) {
        throw std::runtime_error("Could not write results file " + results_path + ": " + failure);
    }
    failure = fileio::check_writable(host_config_file);
    if (!failure.empty()) {
        throw std::runtime_error(std::string("Could not write ") + host_config_file +
                                 ", which ends the series: " + failure);
    }
}

void TestRunner::read_case_base() {
    if (database_file.empty()) {
        throw std::runtime_error(settings_path + " names no case base (the third value, as in \"case base: "
                                                 "bwapi-data/caseLib/default.index\")");
    }
    case_base = std::make_unique<CaseBase>(read_experiment_case_base(database_file));
}

void TestRunner::claim_game() {
    const fileio::FileLock lock(results_path, report_lock_wait);
    if (!lock.locked()) {
        throw std::runtime_error("Could not lock results file " + results_path + ": " + lock.failure());
    }
    remove_stale_temporaries_of(results_path);
    const std::optional<ResultsFileSummary> summary = check_results_file(results_path);
    recorded = summary ? summary->games : 0;
    const std::string claims_path = claims_file_for(results_path);
    std::vector<GameClaim> claims = live_claims(claims_path);
    if (recorded + claims.size() >= static_cast<std::size_t>(games_to_play)) {
        throw SeriesComplete(series_complete_reason(results_path, recorded, claims.size(), games_to_play));
    }
    const GameClaim own = new_claim();
    claims.push_back(own);
    const std::string failure = write_claims(claims_path, claims);
    if (!failure.empty()) {
        throw std::runtime_error("Could not write claims file " + claims_path + ": " + failure);
    }
    claim = own;
}

void TestRunner::release_claim() {
    if (!claim) {
        return;
    }
    const std::string claims_path = claims_file_for(results_path);
    std::string failure;
    try {
        std::vector<GameClaim> claims = live_claims(claims_path);
        claims.erase(std::remove(claims.begin(), claims.end(), *claim), claims.end());
        failure = write_claims(claims_path, claims);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    claim.reset();
    if (!failure.empty()) {
        log_info("WARNING: the claim of a game stays in %s until this process ends: %s", claims_path.c_str(),
                 failure.c_str());
    }
}

void TestRunner::reset() {
    games_to_play = 0;
    setting_word.clear();
    database_file.clear();
    case_base.reset();
    setting_line.clear();
    recorded = 0;
    const std::string failure = write_results_file(results_path, {});
    if (!failure.empty()) {
        stop_series("Could not write results file " + results_path + ": " + failure);
    }
}

void TestRunner::start_game(const std::string& map_name) {
    current.outcome = outcome_running;
    current.map_name = map_name;
    current.number = static_cast<int>(recorded);
    selecting = false;
}

void TestRunner::end_game(int outcome, const std::string& enemy_race) {
    if (current.outcome == outcome_running) {
        current.outcome = outcome;
    }
    current.enemy_race = enemy_race;
    const fileio::FileLock lock(results_path, report_lock_wait);
    if (!lock.locked()) {
        if (lock.interrupted()) {
            // The host is stopping and abandons the game; its claim is void once the process
            // ends. Giving it back would mean waiting for the lock again, which may never come.
            claim.reset();
            log_info("INFO: the game is not recorded: %s", lock.failure().c_str());
            std::cerr << "Ombrafel: the game is not recorded: " << lock.failure() << std::endl;
            return;
        }
        stop_series("Could not lock results file " + results_path + ": " + lock.failure());
        return;
    }
    record_game();
    release_claim();
}

void TestRunner::record_game() {
    // Other hosts may have added games since this one started: the file is read again, and
    // never written unless it reads whole.
    std::optional<ResultsFileSummary> summary;
    try {
        summary = check_results_file(results_path);
    } catch (const std::exception& e) {
        stop_series(e.what());
        return;
    }
    const std::size_t count = summary ? summary->games : 0;
    if (count >= static_cast<std::size_t>(games_to_play)) {
        recorded = count;
        log_info("WARNING: %s already holds %zu of %d games: this game is not recorded", results_path.c_str(),
                 count, games_to_play);
        return;
    }
    current.number = static_cast<int>(count);
    const std::string failure = append_to_results_file(results_path, summary, current);
    if (!failure.empty()) {
        stop_series("Could not write results file " + results_path + ": " + failure);
        return;
    }
    recorded = count + 1;
}

void TestRunner::record_error(const std::string& error) {
    current.outcome = outcome_error;
    current.error = error;
}

bool TestRunner::all_games_done() const {
    return series_stopped || recorded >= static_cast<std::size_t>(games_to_play);
}

void TestRunner::stop_automatic_games() {
    try {
        ini config;
        config.load(host_config_file);
        config.auto_menu = "OFF";
        config.save(host_config_file);
    } catch (const std::exception& e) {
        // The host would play on: the next game of the series is refused instead.
        report_unrecorded(results_path, std::string("Could not turn the automatic menu off in ") +
                                            host_config_file + " at the end of the series: " + e.what());
        throw;
    }
}

void TestRunner::stop_series(const std::string& reason) {
    // A game that cannot be recorded must not be followed by more of them: the series ends
    // here, as a complete one does, and the file keeps the games it had.
    report_unrecorded(results_path, reason + "; the series stops");
    series_stopped = true;
}

} // namespace vorn
