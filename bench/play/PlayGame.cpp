/*
 * Runs one benchmark game end to end. It prepares a game folder from the project's template and
 * plays the agent's library against the built-in player. It then saves the replay and reviews it
 * into a GameRecord.
 */
#include "PlayGame.h"

#include <exception>
#include <filesystem>
#include <sstream>

#include <runner/GamePlay.h>
#include <runner/PluginLoader.h>
#include <runner/Replay.h>
#include <sim/Map.h>

#include "GameReview.h"

namespace playbench {

namespace fs = std::filesystem;

std::string game_name(const GameJob& job) {
    // Only the map file's stem is used: maps/test/switchback.map with seed 12 gives switchback-,
    // the style name, then -12.
    return fs::path(job.map_file).stem().string() + "-" + opponent::style_name(job.style) + "-" +
           std::to_string(job.seed);
}

namespace {

void make_game_folder(const GameSetup& setup, const fs::path& folder) {
    // Removed first so that files from an earlier game with the same name are not mixed in; the
    // parent is created because the copy makes only the folder itself.
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(setup.project) / "game", folder, fs::copy_options::recursive);
    if (!setup.cases.empty()) {
        fs::copy_file(setup.cases, folder / "bwapi-data" / "caseLib" / "default.index",
                      fs::copy_options::overwrite_existing);
    }
    // Later relative paths, including the agent's own files, resolve inside the new folder.
    fs::current_path(folder);
}

Outcome outcome_of(const runner::GameResult& result, const runner::Plugin& plugin) {
    if (result.winner == plugin.name()) {
        return Outcome::Won;
    }
    // A winner equal to neither the agent's name nor none counts as a loss.
    return result.winner == "none" ? Outcome::NoWinner : Outcome::Lost;
}

} // namespace

GameRecord play_in_folder(const GameJob& job, const GameSetup& setup, const std::string& folder) {
    GameRecord record;
    // Map, style and seed are set before anything can throw, so an Error record still names its
    // game.
    record.map = fs::path(job.map_file).stem().string();
    record.style = job.style;
    record.seed = job.seed;
    try {
        make_game_folder(setup, folder);
        const runner::Plugin plugin(setup.plugin);
        const sim::Map map = sim::load_map_file(job.map_file);
        // The agent takes slot 0, as review_game expects.
        const std::vector<runner::PlayerSlot> players = {{plugin.name(), BWAPI::Races::Protoss, true},
                                                         {"Computer", BWAPI::Races::Protoss, false}};
        runner::GameSettings settings;
        settings.seed = job.seed;
        settings.frame_limit = setup.frame_limit;
        settings.style = job.style;
        std::ostringstream out, err;
        runner::ReportOptions report;
        report.quiet = true;
        report.screen_folder = fs::path(folder) / "screen";
        runner::Console console(out, err, report);
        console.playing.number = 1;
        const runner::GameResult result =
            runner::play_game(map, job.map_file, players, &plugin, settings, console);
        runner::write_replay((fs::path(folder) / "replays" / (game_name(job) + ".rep")).string(),
                             result.replay);
        record.frames = result.frames;
        record.outcome = outcome_of(result, plugin);
        // An error from the agent overrides the outcome, but the replay is still reviewed.
        if (!result.plugin_error.empty()) {
            record.outcome = Outcome::Error;
            record.error = result.plugin_error;
        }
        review_game(result.replay, map, setup.timeline_interval, record);
    } catch (const std::exception& e) {
        record.outcome = Outcome::Error;
        record.error = e.what();
    }
    return record;
}

} // namespace playbench
