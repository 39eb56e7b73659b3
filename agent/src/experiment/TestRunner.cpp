#include "experiment/TestRunner.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "config/Ini.h"
#include "config/TextFiles.h"
#include "experiment/ResultsArchive.h"
#include "experiment/SelectionClock.h"
#include "util/Log.h"
#include "util/Strings.h"

namespace vorn {

namespace {

const char* const host_config_file = "bwapi-data/bwapi.ini";

// Skips the free label text up to and including the next ':'.
bool skip_label(std::istream& in) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), ':');
    return static_cast<bool>(in);
}

std::string as_local_path(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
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

std::string TestRunner::database_path() {
    return database_file;
}

void TestRunner::load_settings(const settings& config) {
    settings_path = as_local_path(config.test_file);
    results_path = results_file_for(settings_path);
    read_test_settings();
    try {
        read_results_file(results_path, results);
    } catch (const std::exception& e) {
        log_info("ERROR: %s", e.what());
        throw;
    }
}

void TestRunner::read_test_settings() {
    std::ifstream in(settings_path);
    if (!in) {
        throw std::runtime_error("Could not open file: " + settings_path);
    }
    int count = 0;
    if (!skip_label(in) || !(in >> count)) {
        // Without a game count the series is a single game.
        games_to_play = 1;
        log_info("WARNING: %s holds no game count; the series is one game", settings_path.c_str());
        return;
    }
    games_to_play = count;
    std::string word;
    if (!skip_label(in) || !(in >> word)) {
        log_info("WARNING: %s ends after the game count", settings_path.c_str());
        return;
    }
    setting_word = word;
    if (!skip_label(in) || !(in >> word)) {
        log_info("WARNING: %s names no case base", settings_path.c_str());
        return;
    }
    database_file = as_local_path(word);
    std::string rest;
    if (skip_label(in) && read_line(in, rest)) {
        setting_line = rest;
    }
}

void TestRunner::reset() {
    games_to_play = 0;
    setting_word.clear();
    database_file.clear();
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
    results.push_back(current);
    save_results();
}

void TestRunner::record_error(const std::string& error) {
    current.outcome = outcome_error;
    current.error = error;
}

bool TestRunner::all_games_done() {
    // Compared unsigned: a negative count never completes the series.
    if (results.size() < static_cast<size_t>(games_to_play)) {
        return false;
    }
    ini config;
    config.load(host_config_file);
    config.auto_menu = "OFF";
    config.save(host_config_file);
    return true;
}

void TestRunner::save_results() const {
    if (!write_results_file(results_path, results)) {
        log_info("ERROR: could not write the results file %s", results_path.c_str());
    }
}

} // namespace vorn
