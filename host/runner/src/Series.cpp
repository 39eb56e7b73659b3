#include <runner/Series.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include <fileio/Temporaries.h>
#include <runner/FileSearch.h>
#include <runner/GamePlay.h>
#include <runner/HostConfig.h>
#include <runner/PluginLoader.h>
#include <runner/Replay.h>
#include <sim/Map.h>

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

bool is_replay_file(const std::string& name) {
    return fs::path(name).extension() == ".rep";
}

// The folders of a game folder and the files that the host and the plug-ins replace there
// (through a temporary file that a killed run may leave).
const std::vector<std::pair<std::string, std::vector<std::string>>>& files_written_by_the_system() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> written = {
        {"bwapi-data", {"bwapi.ini"}}, {"bwapi-data/BWTA", {"*.terrain"}}, {"replays", {"*.rep"}},
        {"results", {"*.res"}},        {"traces", {"traces", "*.trace"}},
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

class SeriesRunner {
public:
    SeriesRunner(const SeriesOptions& options, Console& console)
        : options_(options), console_(console), search_(options.game_dir, options.fallback_dirs) {}

    int run() {
        int code = exit_ok;
        for (const auto& [folder, written_there] : files_written_by_the_system()) {
            clean_up(options_.game_dir / folder, written_there);
        }
        // --games counts games and replays together.
        for (int attempt = 1;; ++attempt) {
            if (options_.games && attempt > *options_.games) {
                stop_reason_ = "--games " + std::to_string(*options_.games) + " reached";
                break;
            }
            try {
                if (!play(attempt)) {
                    break;
                }
            } catch (const ConfigError& e) {
                code = fail(e.what());
                break;
            } catch (const PluginLoadError& e) {
                code = fail(e.what());
                break;
            } catch (const PluginFactoryError& e) {
                // The plug-in could not make its module (and said why on standard error): no
                // game of the series can be played as asked.
                code = fail(console_.playing.label() + ": " + e.what());
                break;
            } catch (const SetupError& e) {
                code = fail(e.what());
                break;
            }
        }
        console_.out << "series over after " << played_text() << ": " << stop_reason_ << std::endl;
        if (code != exit_ok) {
            return code;
        }
        return unplayable_ > 0 || plugin_failures_ > 0 ? exit_setup_error : exit_ok;
    }

private:
    // A run killed in the middle of a write leaves its temporary file; the next run removes it
    // once its writer is gone. Only the temporaries of files the system writes there are
    // looked at: a user's own file of a similar name is never touched.
    void clean_up(const fs::path& folder, const std::vector<std::string>& written_there) {
        const std::string name = folder.lexically_normal().string();
        if (!cleaned_folders_.insert(name).second) {
            return;
        }
        for (const std::string& file : fileio::remove_stale_temporaries(name, written_there)) {
            console_.warning("removed " + file + ", a temporary file left by a process that is gone");
        }
    }

    // "2 games", "5 replays" or "1 game and 2 replays": what was played, of the kinds begun.
    std::string played_text() const {
        const std::string games = count_of(games_played_, "game");
        const std::string replays = count_of(replays_played_, "replay");
        if (replays_begun_ == 0) {
            return games;
        }
        return games_begun_ == 0 ? replays : games + " and " + replays;
    }

    int fail(const std::string& message) {
        console_.error(message);
        stop_reason_ = "stopped by the error above";
        return exit_setup_error;
    }

    // Game `number` plays with this seed.
    std::uint64_t seed_of(int number) const { return options_.seed + static_cast<std::uint64_t>(number - 1); }

    // Plays the series' `attempt`-th game or replay; false when the series is over, with the
    // reason in stop_reason_.
    bool play(int attempt) {
        // The random choices (a map of the pattern, a random race) are drawn afresh for each
        // attempt from the seed of that number: in a series of games, game N draws from its own
        // seed, as everything else in it does, not from the games played before it.
        random_.seed(seed_of(attempt));
        HostConfig config = load_host_config((options_.game_dir / config_file).lexically_normal().string());
        if (attempt > 1 && !config.auto_menu) {
            const std::string& menu = config.values.at("auto_menu");
            stop_reason_ =
                "auto_menu is " + (menu.empty() ? std::string("empty") : menu) + " in " + config_file;
            return false;
        }
        if (attempt > 1 && config.map.empty()) {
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
        std::optional<std::string> chosen = choose(config, matches);
        if (!chosen) {
            stop_reason_ =
                "every replay of " + config.map + " was played once in this run (--games N plays them again)";
            return false;
        }
        const std::string& name = *chosen;
        const bool is_replay = is_replay_file(name);
        if (is_replay) {
            played_replays_.insert(name);
        }
        console_.playing = {is_replay, is_replay ? ++replays_begun_ : ++games_begun_};
        const Plugin* plugin = load_plugin(config.ai);

        try {
            GameResult result = is_replay ? replay(name, plugin) : game(name, config, plugin);
            report(result);
            failed_in_a_row_ = 0;
        } catch (const UnplayableError& e) {
            console_.error(console_.playing.label() + ": " + e.what());
            ++unplayable_;
            // Every file of the pattern in turn failed: nothing here can be played.
            if (++failed_in_a_row_ >= matches.size()) {
                stop_reason_ = "no file of " + config.map + " could be played";
                return false;
            }
        }
        return true;
    }

    // The next file of the pattern. Without --games a run plays each replay at most once, so
    // that a plug-in that never stops a replay series (the recorder unable to write its stop
    // file or its index) cannot run it for ever; none when every replay was played.
    std::optional<std::string> choose(const HostConfig& config, const std::vector<std::string>& matches) {
        auto may_play = [&](const std::string& name) {
            return options_.games || !is_replay_file(name) || played_replays_.count(name) == 0;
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

    GameResult game(const std::string& name, const HostConfig& config, const Plugin* plugin) {
        const int number = console_.playing.number;
        sim::Map map = load_map(name);
        GameSettings settings;
        settings.seed = seed_of(number);
        settings.frame_limit = options_.frame_limit;
        settings.style = options_.style;
        settings.time_rule = options_.time_rule;
        GameResult result = play_game(map, name, players(config, plugin, map), plugin, settings, console_);
        save(result, config, settings.seed, number);
        return result;
    }

    void save(const GameResult& result, const HostConfig& config, std::uint64_t seed, int number) {
        if (config.save_replay.empty()) {
            return;
        }
        fs::path path =
            replay_destination(options_.game_dir, config.save_replay, result.map_file, seed, number);
        try {
            std::error_code ignored;
            fs::create_directories(path.parent_path(), ignored);
            clean_up(path.parent_path(), {"*.rep", path.filename().string()});
            write_replay(path.string(), result.replay);
            if (!console_.quiet()) {
                console_.out << console_.playing.label() << ": replay " << path.string() << '\n';
            }
        } catch (const ReplayError& e) {
            console_.error(console_.playing.label() + ": " + e.what());
        }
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
            ++plugin_failures_;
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
    std::mt19937_64 random_; // seeded for each game
    std::map<std::string, std::unique_ptr<Plugin>> plugins_;
    std::map<std::string, std::size_t> next_in_sequence_;
    std::set<std::string> played_replays_; // in this run
    std::set<std::string> cleaned_folders_;
    std::size_t failed_in_a_row_ = 0;
    int unplayable_ = 0;
    int plugin_failures_ = 0; // reported by the plug-in with Game::reportFailure
    // Games and replays begun (each numbered from 1 in the run), and those with a result.
    int games_begun_ = 0;
    int replays_begun_ = 0;
    int games_played_ = 0;
    int replays_played_ = 0;
    std::string stop_reason_;
};

} // namespace

int run_series(const SeriesOptions& options, Console& console) {
    return SeriesRunner(options, console).run();
}

fs::path replay_destination(const fs::path& game_dir, const std::string& save_replay,
                            const std::string& map_file, std::uint64_t seed, int game_number) {
    fs::path target = fs::path(save_replay).is_absolute() ? fs::path(save_replay) : game_dir / save_replay;
    std::error_code error;
    if (save_replay.back() == '/' || fs::is_directory(target, error)) {
        target /= "%MAP%-%SEED%.rep";
    }
    std::string file = target.filename().string();
    file = replace_all(file, "%MAP%", fs::path(map_file).stem().string());
    file = replace_all(file, "%SEED%", std::to_string(seed));
    file = replace_all(file, "%GAME%", std::to_string(game_number));
    fs::path folder = target.parent_path();
    fs::path chosen = (folder / file).lexically_normal();
    std::string stem = fs::path(file).stem().string();
    std::string extension = fs::path(file).extension().string();
    for (int copy = 2; fs::exists(chosen, error); ++copy) {
        chosen = (folder / (stem + "-" + std::to_string(copy) + extension)).lexically_normal();
    }
    return chosen;
}

} // namespace runner
