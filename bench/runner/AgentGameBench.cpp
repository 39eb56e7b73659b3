// Whole games of the agent plug-in (libOmbrafel.so) against the attacking built-in computer
// player on the shipped two-player map, timed as tournaments time a bot: a frame's time is the
// sum of the plug-in's callbacks in it. Reports over the games: the median of their p50, p99 and
// p99.9 frame times, the longest frame, the frames over 55 ms, 1 s and 10 s (from frame 10 on),
// the longest onStart and onEnd, and the mean game length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include <runner/GamePlay.h>
#include <runner/PluginLoader.h>
#include <sim/Map.h>

namespace {

namespace fs = std::filesystem;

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
    std::vector<double> p50, p99, p999;
    double longest = 0, on_start = 0, on_end = 0, frames = 0;
    std::array<int, 3> over{};
    for (auto _ : state) {
        std::ostringstream out, err;
        runner::Console console(out, err);
        console.options.quiet = true;
        const runner::GameResult result =
            runner::play_game(map, map_file, players, &plugin, settings, console);
        ++settings.seed;
        if (!result.times) {
            state.SkipWithError("the agent made no module");
            break;
        }
        const runner::TimeSummary& times = *result.times;
        p50.push_back(times.p50);
        p99.push_back(times.p99);
        p999.push_back(times.p999);
        longest = std::max(longest, times.max);
        for (std::size_t i = 0; i < over.size(); ++i) {
            over[i] += times.over[i];
        }
        on_start = std::max(on_start, times.on_start);
        on_end = std::max(on_end, times.on_end);
        frames += result.frames;
    }
    state.counters["p50_ms"] = median(p50);
    state.counters["p99_ms"] = median(p99);
    state.counters["p99.9_ms"] = median(p999);
    state.counters["max_ms"] = longest;
    state.counters["over55ms"] = over[0];
    state.counters["over1s"] = over[1];
    state.counters["over10s"] = over[2];
    state.counters["onStart_ms"] = on_start;
    state.counters["onEnd_ms"] = on_end;
    state.counters["frames"] = p50.empty() ? 0 : frames / static_cast<double>(p50.size());
}

BENCHMARK(BM_AgentGame)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace
