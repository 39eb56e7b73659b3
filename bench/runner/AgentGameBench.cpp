// Whole games of the agent plug-in (libOmbrafel.so) against the attacking built-in computer
// player on the shipped two-player map, seeds 1 to 20, timed as tournaments time a bot: a
// frame's time is the sum of the plug-in's callbacks in it. Reports over the 20 games: the
// median of their p50 and p99 frame times, the worst p99.9 and the longest frame, the frames
// over 55 ms, 1 s and 10 s (from frame 10 on), the longest onStart and onEnd, and the mean
// game length; then a line per game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include <runner/GamePlay.h>
#include <runner/PluginLoader.h>
#include <sim/Map.h>

namespace {

namespace fs = std::filesystem;

constexpr int games = 20;

// A copy of the game folder template, the working folder while it lives: the agent reads and
// writes its files relative to it.
class GameFolder {
public:
    GameFolder() : old_(fs::current_path()) {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("bench-agent-" + std::to_string(random()));
        fs::copy(fs::path(PROJECT_SOURCE_DIR_PATH) / "game", path_, fs::copy_options::recursive);
        fs::current_path(path_);
    }
    ~GameFolder() {
        std::error_code ignored;
        fs::current_path(old_, ignored);
        fs::remove_all(path_, ignored);
    }

private:
    fs::path old_;
    fs::path path_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_AgentGame(benchmark::State& state) {
    GameFolder folder;
    runner::Plugin plugin(AGENT_PLUGIN_PATH);
    const std::string map_file = "maps/cinder-ford.map";
    const sim::Map map = sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + map_file);
    const std::vector<runner::PlayerSlot> players = {{plugin.name(), BWAPI::Races::Protoss, true},
                                                     {"Computer", BWAPI::Races::Protoss, false}};
    runner::GameSettings settings;
    std::vector<double> p50, p99;
    double worst_p999 = 0, longest = 0, on_start = 0, on_end = 0, frames = 0;
    std::array<int, 3> over{};
    std::vector<std::string> lines;
    for (auto _ : state) {
        std::ostringstream out, err;
        runner::Console console(out, err);
        console.options.quiet = true;
        const runner::GameResult result =
            runner::play_game(map, map_file, players, &plugin, settings, console);
        if (!result.times) {
            state.SkipWithError("the agent made no module");
            break;
        }
        const runner::TimeSummary& times = *result.times;
        p50.push_back(times.p50);
        p99.push_back(times.p99);
        worst_p999 = std::max(worst_p999, times.p999);
        longest = std::max(longest, times.max);
        for (std::size_t i = 0; i < over.size(); ++i) {
            over[i] += times.over[i];
        }
        on_start = std::max(on_start, times.on_start);
        on_end = std::max(on_end, times.on_end);
        frames += result.frames;
        char line[160];
        std::snprintf(line, sizeof line,
                      "seed %2llu: %5d frames, p50 %.3f p99.9 %.3f max %.3f ms, over 55 ms %d",
                      static_cast<unsigned long long>(settings.seed), result.frames, times.p50, times.p999,
                      times.max, times.over[0]);
        lines.push_back(line);
        ++settings.seed;
    }
    state.counters["p50_ms"] = median(p50);
    state.counters["p99_ms"] = median(p99);
    state.counters["worst_p99.9_ms"] = worst_p999;
    state.counters["max_ms"] = longest;
    state.counters["over55ms"] = over[0];
    state.counters["over1s"] = over[1];
    state.counters["over10s"] = over[2];
    state.counters["onStart_ms"] = on_start;
    state.counters["onEnd_ms"] = on_end;
    state.counters["frames"] = p50.empty() ? 0 : frames / static_cast<double>(p50.size());
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
}

BENCHMARK(BM_AgentGame)->Unit(benchmark::kSecond)->Iterations(games);

} // namespace
