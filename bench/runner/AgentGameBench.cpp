// Whole games of the agent plug-in (libOmbrafel.so) against the attacking built-in computer
// player on the shipped two-player map, seeds 1 to 20, timed as tournaments time a bot: a
// frame's time is the sum of the plug-in's callbacks in it.
//
// Each seed is played three times. A seed gives the same game every time, so the runs differ
// only in what the machine adds to a frame (other processes, interrupts, a virtual machine's
// pauses), which never makes it faster: a frame's least time over the runs is the closest to
// the plug-in's own. Reports over the 20 games, of the first runs (what one tournament run
// measures) and of the frames' least times ("least_"): the median p50 and p99, the worst
// p99.9, the longest frame and the frames over 55 ms (from frame 10 on); the longest onStart
// and onEnd and the mean game length; then a line per game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include <runner/FrameTimes.h>
#include <runner/GamePlay.h>
#include <runner/PluginLoader.h>
#include <sim/Map.h>

namespace {

namespace fs = std::filesystem;

constexpr int games = 20;
constexpr int runs = 3;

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

// The runs of one game, each frame at its least time, judged and summed up as gamehost does.
runner::TimeSummary least_of(const std::vector<runner::TimeSummary>& times) {
    runner::FrameTimes least;
    const auto& frames = times.front().frame_times;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        double ms = frames[i].second;
        for (const runner::TimeSummary& run : times) {
            ms = std::min(ms, run.frame_times[i].second);
        }
        least.add(frames[i].first, ms);
        least.judge(frames[i].first);
    }
    return least.summary();
}

// What the report takes of each game.
struct Report {
    std::vector<double> p50, p99;
    double worst_p999 = 0, longest = 0;
    int over55 = 0;

    void add(const runner::TimeSummary& game) {
        p50.push_back(game.p50);
        p99.push_back(game.p99);
        worst_p999 = std::max(worst_p999, game.p999);
        longest = std::max(longest, game.max);
        over55 += game.over[0];
    }
    void put(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "p50_ms"] = median(p50);
        state.counters[prefix + "p99_ms"] = median(p99);
        state.counters[prefix + "worst_p99.9_ms"] = worst_p999;
        state.counters[prefix + "max_ms"] = longest;
        state.counters[prefix + "over55ms"] = over55;
    }
};

void BM_AgentGame(benchmark::State& state) {
    GameFolder folder;
    runner::Plugin plugin(AGENT_PLUGIN_PATH);
    const std::string map_file = "maps/cinder-ford.map";
    const sim::Map map = sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + map_file);
    const std::vector<runner::PlayerSlot> players = {{plugin.name(), BWAPI::Races::Protoss, true},
                                                     {"Computer", BWAPI::Races::Protoss, false}};
    runner::GameSettings settings;
    Report first_runs, least;
    double on_start = 0, on_end = 0, frames = 0;
    std::vector<std::string> lines;
    for (auto _ : state) {
        std::vector<runner::TimeSummary> times;
        runner::GameResult game;
        for (int run = 0; run < runs; ++run) {
            std::ostringstream out, err;
            runner::Console console(out, err);
            console.options.quiet = true;
            runner::GameResult result = runner::play_game(map, map_file, players, &plugin, settings, console);
            if (!result.times) {
                state.SkipWithError("the agent made no module");
                return;
            }
            if (run > 0 && (result.state_hash != game.state_hash || result.frames != game.frames)) {
                state.SkipWithError("one seed gave two games: the least time of a frame means nothing");
                return;
            }
            on_start = std::max(on_start, result.times->on_start);
            on_end = std::max(on_end, result.times->on_end);
            times.push_back(*result.times);
            game = std::move(result);
        }
        const runner::TimeSummary& first = times.front();
        const runner::TimeSummary best = least_of(times);
        first_runs.add(first);
        least.add(best);
        frames += game.frames;
        char line[200];
        std::snprintf(
            line, sizeof line,
            "seed %2llu: %5d frames; first run p50 %.3f p99.9 %.3f max %.3f ms; least of %d runs p50 "
            "%.3f p99.9 %.3f max %.3f ms",
            static_cast<unsigned long long>(settings.seed), game.frames, first.p50, first.p999, first.max,
            runs, best.p50, best.p999, best.max);
        lines.push_back(line);
        ++settings.seed;
    }
    first_runs.put(state, "");
    least.put(state, "least_");
    state.counters["onStart_ms"] = on_start;
    state.counters["onEnd_ms"] = on_end;
    state.counters["frames"] = frames / games;
    // On standard error: standard output is the benchmark's report, which may be JSON.
    for (const std::string& line : lines) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

BENCHMARK(BM_AgentGame)->Unit(benchmark::kSecond)->Iterations(games);

} // namespace
