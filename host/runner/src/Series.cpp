#include <runner/Series.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include <runner/FileSearch.h>
#include <runner/GamePlay.h>
#include <runner/HostConfig.h>
#include <runner/Interruption.h>
#include <runner/PluginLoader.h>
#include <runner/Replay.h>
#include <runner/SeriesFolder.h>
#include <sim/Map.h>

#include "FolderClaims.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

const char* const config_file = "bwapi-data/bwapi.ini";

// Stops the series with a setup error.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A map or replay that cannot be played; the series goes on with the next.
class UnplayableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folders of a game folder and the files that the host and the plug-ins replace or make
// there through a temporary file (which a killed run may leave).
const std::vector<std::pair<std::string, std::vector<std::string>>>& files_written_by_the_system() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> written = {
        {".", {SeriesFolder::state_file}},
        {"bwapi-data", {"bwapi.ini"}},
        {"bwapi-data/BWTA", {"*.terrain"}},
        {"replays", {"*.rep"}},
        {"results", {"*.res"}},
        {"screen", {"game-*.log", "replay-*.log"}},
        {"traces", {"traces", "*.trace"}},
    };
    return written;
}

// "1 game", "3 replays".
std::string count_of(int count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Why a pattern of replays has nothing left to play: "no replay of replays/*.rep is left to
// play: 2 played in this run, 14 skipped as already done".
std::string nothing_left(const std::string& pattern, const std::vector<std::string>& matches,
                         const UnavailableReplays& unavailable, const std::set<std::string>& played_in_run) {
    int played = 0, done = 0, taken = 0;
    for (const std::string& name : matches) {
        if (played_in_run.count(name)) {
            ++played;
        } else if (unavailable.done.count(name)) {
            ++done;
        } else if (unavailable.taken.count(name)) {
            ++taken;
        }
    }
    std::vector<std::string> parts;
    if (played > 0) {
        parts.push_back(std::to_string(played) + " played in this run");
    }
    if (done > 0 || played == 0) {
        parts.push_back(std::to_string(done) + " skipped as already done");
    }
    if (taken > 0) {
        parts.push_back(std::to_string(taken) + " being played by another process");
    }
    std::string reason = "no replay of " + pattern + " is left to play: ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        reason += (i == 0 ? "" : ", ") + parts[i];
    }
    return reason;
}

class SeriesRunner {
public:
    SeriesRunner(const SeriesOptions& options, Console& console)
        : options_(options), console_(console), search_(options.game_dir, options.fallback_dirs),
          claims_(options.game_dir, console) {}

    int run() {
        int code = exit_ok;
        for (const auto& [folder, written_there] : files_written_by_the_system()) {
            claims_.clean_up(options_.game_dir / folder, written_there);
        }
        // --games counts games and replays together.
        for (int attempt = 1;; ++attempt) {
            if (options_.games && attempt > *options_.games) {
                stop_reason_ = "--games " + std::to_string(*options_.games) + " reached";
                break;
            }
            try {
                if (!play()) {
                    break;
                }
            } catch (const Interrupted& e) {
                stop_reason_ = e.what();
                code = exit_signal_base + e.signal();
                break;
            } catch (const PluginFactoryError& e) {
                // The plug-in could not make its module (and said why on standard error): no
                // game of the series can be played as asked.
                code = fail(console_.playing.label() + ": " + e.what());
                break;
            } catch (const ConfigError& e) {
                code = fail(e.what());
                break;
            } catch (const PluginLoadError& e) {
                code = fail(e.what());
                break;
            } catch (const SetupError& e) {
                code = fail(e.what());
                break;
            } catch (const FolderError& e) {
                code = fail(e.what());
                break;
            }
        }
        console_.out << "series over after " << played_text() << ": " << stop_reason_ << std::endl;
        if (code != exit_ok) {
            return code;
        }
        return unplayable_ > 0 || failures_ > 0 ? exit_setup_error : exit_ok;
    }

private:
    // "2 games", "5 replays" or "1 game and 2 replays": what was played, of the kinds begun.
    std::string played_text() const {
        const std::string games = count_of(games_played_, "game");
        const std::string replays = count_of(replays_played_, "replay");
        if (replays_begun_ == 0) {
            return games_begun_ == 0 && no_replay_left_ ? replays : games;
        }
        return games_begun_ == 0 ? replays : games + " and " + replays;
    }

    int fail(const std::string& message) {
        console_.error(message);
        stop_reason_ = "stopped by the error above";
        return exit_setup_error;
    }

    // Plays the series' next game or replay; false when the series is over, with the reason in
    // stop_reason_.
    bool play() {
        stop_if_interrupted();
        HostConfig config = load_host_config((options_.game_dir / config_file).lexically_normal().string());
        const bool first = games_begun_ + replays_begun_ == 0;
        if (!first && !config.auto_menu) {
            const std::string& menu = config.values.at("auto_menu");
            stop_reason_ =
                "auto_menu is " + (menu.empty() ? std::string("empty") : menu) + " in " + config_file;
            return false;
        }
        if (!first && config.map.empty()) {
            stop_reason_ = std::string("map is empty in ") + config_file;
            return false;
        }
        if (config.map.empty()) {
            throw SetupError(config.path + ": key map names no map or replay");
        }
        std::vector<std::string> matches = search_.expand(config.map);
        if (matches.empty()) {
            throw SetupError(config.path + ": map " + config.map + " matches no file");
        }
        const Plugin* plugin = load_plugin(config.ai);
        const std::optional<Claim> claim = claim_next(config, matches, plugin);
        if (!claim) {
            return false;
        }
        console_.playing = {claim->replay, claim->number};
        ++(claim->replay ? replays_begun_ : games_begun_);
        GameResult result;
        try {
            result = claim->replay ? replay(claim->file, plugin) : game(*claim, config, plugin);
        } catch (const UnplayableError& e) {
            // Its number stays taken, as the error line names it; the replay is free again.
            claims_.end(*claim);
            console_.error(console_.playing.label() + ": " + e.what());
            ++unplayable_;
            // Every file of the pattern in turn failed: nothing here can be played.
            if (++failed_in_a_row_ >= matches.size()) {
                stop_reason_ = "no file of " + config.map + " could be played";
                return false;
            }
            return true;
        } catch (...) {
            claims_.give_back(*claim);
            throw;
        }
        return finish(*claim, result, config, plugin);
    }

    // What comes of a game or replay that was begun; false when the series is over.
    bool finish(const Claim& claim, const GameResult& result, const HostConfig& config,
                const Plugin* plugin) {
        if (result.abandoned) {
            claims_.abandon(claim, console_.options.screen_folder, console_.playing.file_stem());
            console_.out << console_.playing.label() << ": given up at frame " << result.frames
                         << " and not kept" << std::endl;
            throw Interrupted(interruption_signal());
        }
        if (!result.played) {
            claims_.give_back(claim);
            --(claim.replay ? replays_begun_ : games_begun_);
            stop_reason_ = *result.series_end;
            return false;
        }
        const bool kept =
            claim.replay ? claims_.keep_replay(claim, result, plugin_key(plugin), seen_to_end(result, plugin))
                         : claims_.keep_game(claim, result, config, opponent::style_name(options_.style));
        failures_ += kept ? 0 : 1;
        report(result);
        failed_in_a_row_ = 0;
        if (result.series_end) {
            stop_reason_ = *result.series_end;
            return false;
        }
        return true;
    }

    // The name under which the replays a plug-in saw to their end are kept; empty without a
    // plug-in, when none are kept: a replay played without one is left to every later run.
    static std::string plugin_key(const Plugin* plugin) { return plugin ? plugin->name() : ""; }

    // A replay the plug-in saw to its end: neither refused (it left) nor failed (it threw, or
    // reported that it could not do its work).
    static bool seen_to_end(const GameResult& result, const Plugin* plugin) {
        return plugin && !result.watcher_left && result.plugin_error.empty() &&
               result.plugin_failures.empty();
    }

    // Claims the next file of the pattern in the folder: a game, with its number and seed, or a
    // replay no other process plays and the plug-in has not seen to its end. None when no
    // replay is left (with the reason in stop_reason_).
    std::optional<Claim> claim_next(const HostConfig& config, const std::vector<std::string>& matches,
                                    const Plugin* plugin) {
        const std::optional<std::uint64_t> run_seed =
            options_.seed
                ? std::optional<std::uint64_t>(*options_.seed + static_cast<std::uint64_t>(games_begun_))
                : std::nullopt;
        return claims_.claim(plugin_key(plugin), run_seed,
                             [&](const UnavailableReplays& unavailable, std::uint64_t next_seed) {
                                 // The random choices (a map of the pattern, a random race) are
                                 // drawn from the next game's seed: a game draws from its own seed,
                                 // as everything else in it does, not from the games before it.
                                 random_.seed(next_seed + static_cast<std::uint64_t>(replays_begun_));
                                 std::optional<std::string> chosen = choose(config, matches, unavailable);
                                 if (!chosen) {
                                     no_replay_left_ = true;
                                     stop_reason_ =
                                         nothing_left(config.map, matches, unavailable, played_replays_);
                                 } else if (is_replay_file(*chosen)) {
                                     played_replays_.insert(*chosen);
                                 }
                                 return chosen;
                             });
    }

    // The next file of the pattern that may be played. A replay that another process plays or
    // that the plug-in saw to its end never is; without --games a run plays each replay at most
    // once, so that a plug-in that never stops a replay series (the recorder unable to write
    // its stop file or its index) cannot run it for ever; none when no replay is left.
    std::optional<std::string> choose(const HostConfig& config, const std::vector<std::string>& matches,
                                      const UnavailableReplays& unavailable) {
        auto may_play = [&](const std::string& name) {
            if (!is_replay_file(name)) {
                return true;
            }
            return unavailable.taken.count(name) == 0 && unavailable.done.count(name) == 0 &&
                   (options_.games || played_replays_.count(name) == 0);
        };
        if (config.map_iteration == MapIteration::Random) {
            std::vector<std::string> open;
            std::copy_if(matches.begin(), matches.end(), std::back_inserter(open), may_play);
            if (open.empty()) {
                return std::nullopt;
            }
            return open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random_)];
        }
        std::size_t& next = next_in_sequence_[config.map];
        for (std::size_t tried = 0; tried < matches.size(); ++tried) {
            const std::string& name = matches[next++ % matches.size()];
            if (may_play(name)) {
                return name;
            }
        }
        return std::nullopt;
    }

    const Plugin* load_plugin(const std::string& ai) {
        if (ai.empty()) {
            return nullptr;
        }
        fs::path path =
            (fs::path(ai).is_absolute() ? fs::path(ai) : options_.game_dir / ai).lexically_normal();
        auto& loaded = plugins_[path.string()];
        if (!loaded) {
            loaded = std::make_unique<Plugin>(path.string());
        }
        return loaded.get();
    }

    sim::Map load_map(const std::string& name) {
        try {
            return sim::load_map_file(search_.resolve(name).string());
        } catch (const std::exception& e) {
            throw UnplayableError(e.what());
        }
    }

    BWAPI::Race choose_race(RaceChoice choice, bool built_in, const std::string& key) {
        switch (choice) {
        case RaceChoice::Default:
            return BWAPI::Races::Protoss;
        case RaceChoice::Protoss:
            return BWAPI::Races::Protoss;
        case RaceChoice::Random: {
            if (built_in) {
                return BWAPI::Races::Protoss;
            }
            const BWAPI::Race races[] = {BWAPI::Races::Zerg, BWAPI::Races::Terran, BWAPI::Races::Protoss};
            return races[std::uniform_int_distribution<int>(0, 2)(random_)];
        }
        case RaceChoice::Terran:
        case RaceChoice::Zerg:
            if (built_in) {
                throw SetupError(std::string(config_file) + ": " + key + " = " + race_choice_name(choice) +
                                 ", but the built-in computer player plays Protoss only");
            }
            return choice == RaceChoice::Terran ? BWAPI::Races::Terran : BWAPI::Races::Zerg;
        }
        return BWAPI::Races::Protoss;
    }

    std::vector<PlayerSlot> players(const HostConfig& config, const Plugin* plugin, const sim::Map& map) {
        int count = 1 + config.enemy_count;
        if (static_cast<int>(map.start_locations.size()) < count) {
            throw SetupError(config.path + ": enemy_count = " + std::to_string(config.enemy_count) +
                             " needs " + std::to_string(count) + " start locations, but map " +
                             map.file_name + " has " + std::to_string(map.start_locations.size()));
        }
        int computers = plugin ? count - 1 : count;
        int computer_number = 0;
        std::vector<PlayerSlot> slots;
        for (int id = 0; id < count; ++id) {
            PlayerSlot slot;
            slot.plugin = plugin && id == 0;
            if (slot.plugin) {
                slot.name = plugin->name();
            } else {
                slot.name = computers == 1 ? "Computer" : "Computer-" + std::to_string(++computer_number);
            }
            RaceChoice choice = id == 0 ? config.race : config.enemy_races[static_cast<std::size_t>(id - 1)];
            std::string key = id == 0 ? "race" : "enemy_race_" + std::to_string(id);
            slot.race = choose_race(choice, !slot.plugin, key);
            slots.push_back(slot);
        }
        return slots;
    }

    GameResult game(const Claim& claim, const HostConfig& config, const Plugin* plugin) {
        sim::Map map = load_map(claim.file);
        GameSettings settings;
        settings.seed = claim.seed;
        settings.frame_limit = options_.frame_limit;
        settings.style = options_.style;
        settings.time_rule = options_.time_rule;
        return play_game(map, claim.file, players(config, plugin, map), plugin, settings, console_);
    }

    GameResult replay(const std::string& name, const Plugin* plugin) {
        Replay recorded;
        try {
            recorded = read_replay(search_.resolve(name).string());
        } catch (const std::exception& e) {
            // Whatever is wrong with one replay, the series goes on with the next.
            throw UnplayableError(e.what());
        }
        sim::Map map = load_map(recorded.map_file);
        if (map.content_hash() != recorded.map_hash) {
            throw UnplayableError(name + ": map " + recorded.map_file +
                                  " is not the map the replay was recorded on");
        }
        return play_replay(recorded, map, name, plugin, console_, options_.frame_limit);
    }

    void report(const GameResult& result) {
        const std::string label = console_.playing.label();
        if (!result.plugin_error.empty()) {
            console_.error(label + ": " + result.plugin_error);
        }
        if (result.diverged) {
            console_.error(label + ": the replay ended in another state than the game it recorded");
        }
        // Said at once, and again by the exit code: the last game of a series has no next
        // module that could refuse to start.
        for (const std::string& failure : result.plugin_failures) {
            console_.error(label + ": the plug-in could not do its work: " + failure);
            ++failures_;
        }
        console_.out << result_line(console_.playing, result) << std::endl;
        if (result.times) {
            console_.out << time_line(label, *result.times, console_.options.time_limits) << std::endl;
        }
        ++(console_.playing.replay ? replays_played_ : games_played_);
    }

    const SeriesOptions& options_;
    Console& console_;
    FileSearch search_;
    FolderClaims claims_;
    std::mt19937_64 random_; // seeded for each game
    std::map<std::string, std::unique_ptr<Plugin>> plugins_;
    std::map<std::string, std::size_t> next_in_sequence_;
    std::set<std::string> played_replays_; // in this run
    std::size_t failed_in_a_row_ = 0;
    int unplayable_ = 0;
    // Games whose replay or row could not be kept, and failures the plug-in reported with
    // Game::reportFailure.
    int failures_ = 0;
    // Games and replays begun in the run, and those with a result.
    int games_begun_ = 0;
    int replays_begun_ = 0;
    int games_played_ = 0;
    int replays_played_ = 0;
    bool no_replay_left_ = false; // the series ended for want of a replay to play
    std::string stop_reason_;
};

} // namespace

int run_series(const SeriesOptions& options, Console& console) {
    return SeriesRunner(options, console).run();
}

fs::path replay_file_name(const fs::path& game_dir, const std::string& save_replay,
                          const std::string& map_file, std::uint64_t seed, int game_number, int copy) {
    fs::path target = fs::path(save_replay).is_absolute() ? fs::path(save_replay) : game_dir / save_replay;
    std::error_code error;
    if (save_replay.back() == '/' || fs::is_directory(target, error)) {
        target /= "%MAP%-%SEED%.rep";
    }
    std::string file = target.filename().string();
    file = replace_all(file, "%MAP%", fs::path(map_file).stem().string());
    file = replace_all(file, "%SEED%", std::to_string(seed));
    file = replace_all(file, "%GAME%", std::to_string(game_number));
    if (copy > 1) {
        file =
            fs::path(file).stem().string() + "-" + std::to_string(copy) + fs::path(file).extension().string();
    }
    return (target.parent_path() / file).lexically_normal();
}

} // namespace runner
