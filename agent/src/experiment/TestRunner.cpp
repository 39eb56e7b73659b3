#include "experiment/TestRunner.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "config/Ini.h"
#include "experiment/ResultsArchive.h"
#include "experiment/SelectionClock.h"
#include "experiment/TestSettings.h"
#include "pluginlib/Log.h"
#include "util/Strings.h"

namespace vorn {

namespace {

const char* const host_config_file = "bwapi-data/bwapi.ini";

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
    try {
        load_test_settings();
        read_results_file(results_path, results);
        check_results_writable();
    } catch (const std::exception& e) {
        log_info("ERROR: %s", e.what());
        throw;
    }
}

void TestRunner::load_test_settings() {
    std::ifstream in(settings_path);
    if (!in) {
        throw std::runtime_error("Could not open file: " + settings_path);
    }
    const TestSettings values = read_test_settings(in, settings_path);
    games_to_play = values.games_to_play;
    setting_word = values.setting_word;
    database_file = values.database_file;
    setting_line = values.setting_line;
}

void TestRunner::check_results_writable() const {
    // The results file is rewritten through this temporary file after every game; a series
    // whose games could not be recorded is not started.
    const std::string probe = results_path + ".tmp";
    if (!std::ofstream(probe, std::ios::out | std::ios::app)) {
        throw std::runtime_error("Could not write results file " + results_path +
                                 " (does the folder exist and may it be written?)");
    }
    std::remove(probe.c_str());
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
    ini config;
    config.load(host_config_file);
    config.auto_menu = "OFF";
    config.save(host_config_file);
}

void TestRunner::save_results() {
    if (write_results_file(results_path, results)) {
        return;
    }
    // A game that cannot be recorded must not be followed by more of them: the series ends
    // here, as a complete one does, and the file keeps the games it had.
    const std::string message = "Could not write results file " + results_path + "; the series stops";
    log_info("ERROR: %s", message.c_str());
    std::cerr << "ERROR: " << message << std::endl;
    series_stopped = true;
    turn_auto_menu_off();
}

} // namespace vorn
