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
#include "experiment/SelectionClock.h"
#include "experiment/TestSettings.h"
#include "fileio/FileLock.h"
#include "fileio/ReplaceFile.h"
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

TestRunner::~TestRunner() = default;

std::string TestRunner::database_path() {
    return database_file;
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
        read_results_file(results_path, results);
        check_files_writable();
        read_case_base();
    } catch (const std::exception& e) {
        log_info("ERROR: %s", e.what());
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

void TestRunner::reset() {
    games_to_play = 0;
    setting_word.clear();
    database_file.clear();
    case_base.reset();
    setting_line.clear();
    results.clear();
    save_results();
}

void TestRunner::start_game(const std::string& map_name) {
    current.outcome = outcome_running;
    current.map_name = map_name;
    current.number = static_cast<int>(results.size());
    selecting = false;
}

void TestRunner::end_game(int outcome, const std::string& enemy_race) {
    if (current.outcome == outcome_running) {
        current.outcome = outcome;
    }
    current.enemy_race = enemy_race;
    // Another host may play the same series in this folder: the file is read again and
    // rewritten under its lock, so that neither loses the other's games.
    const fileio::FileLock lock(results_path);
    reload_results();
    current.number = static_cast<int>(results.size());
    results.push_back(current);
    save_results();
}

void TestRunner::reload_results() {
    std::vector<TestData> recorded;
    try {
        if (read_results_file(results_path, recorded)) {
            results = std::move(recorded);
        }
    } catch (const std::exception& e) {
        // Read whole when the series started: the games known then are kept.
        log_info("ERROR: %s", e.what());
    }
}

void TestRunner::record_error(const std::string& error) {
    current.outcome = outcome_error;
    current.error = error;
}

bool TestRunner::all_games_done() {
    if (series_stopped) {
        return true;
    }
    if (results.size() < static_cast<size_t>(games_to_play)) {
        return false;
    }
    turn_auto_menu_off();
    return true;
}

void TestRunner::turn_auto_menu_off() const {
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

void TestRunner::save_results() {
    const std::string failure = write_results_file(results_path, results);
    if (failure.empty()) {
        return;
    }
    // A game that cannot be recorded must not be followed by more of them: the series ends
    // here, as a complete one does, and the file keeps the games it had.
    report_unrecorded(results_path,
                      "Could not write results file " + results_path + ": " + failure + "; the series stops");
    series_stopped = true;
    turn_auto_menu_off();
}

} // namespace vorn
