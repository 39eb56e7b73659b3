// Tracing a replay file end to end, as gamehost does it with the recorder plug-in: the file read
// and parsed, the map loaded, the game re-simulated with the recorder watching every frame, and
// the trace and the index of traced replays written. Reports game frames per second of wall
// time and the replay's size.
//
// The replay is a whole game of the agent plug-in against the attacking built-in player on the
// shipped two-player map (seed 1), played once at the start; the environment variable
// BENCH_REPLAY names another replay file instead (its map is looked up from the project folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include <runner/GamePlay.h>
#include <runner/PluginLoader.h>
#include <runner/Replay.h>
#include <sim/Map.h>

namespace {

namespace fs = std::filesystem;

const fs::path project = PROJECT_SOURCE_DIR_PATH;

// A copy of the game folder template, the working folder while it lives.
class GameFolder {
public:
    GameFolder() : old_(fs::current_path()) {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("bench-trace-" + std::to_string(random()));
        fs::copy(project / "game", path_, fs::copy_options::recursive);
        fs::current_path(path_);
        setenv("STARCRAFT_LOCATION", path_.c_str(), 1);
    }
    ~GameFolder() {
        std::error_code ignored;
        fs::current_path(old_, ignored);
        fs::remove_all(path_, ignored);
    }
    // The replay counts as new again: no trace and no index.
    void forget_traces() const {
        fs::remove_all(path_ / "traces");
        fs::create_directories(path_ / "traces");
    }

private:
    fs::path old_;
    fs::path path_;
};

// Plays the agent's game and writes its replay into the working folder.
std::string record_agent_game() {
    runner::Plugin agent(AGENT_PLUGIN_PATH);
    const std::string map_file = "maps/cinder-ford.map";
    const sim::Map map = sim::load_map_file((project / map_file).string());
    std::ostringstream out, err;
    runner::Console console(out, err);
    console.options.quiet = true;
    runner::GameResult game =
        runner::play_game(map, map_file, {{agent.name(), BWAPI::Races::Protoss, true}, {"Computer"}}, &agent,
                          runner::GameSettings{}, console);
    fs::create_directories("replays");
    runner::write_replay("replays/agent-game.rep", game.replay);
    return "replays/agent-game.rep";
}

void BM_TraceReplayFile(benchmark::State& state) {
    GameFolder folder;
    const char* chosen = std::getenv("BENCH_REPLAY");
    const std::string replay_file = chosen ? fs::absolute(chosen).string() : record_agent_game();
    runner::Plugin recorder(RECORDER_PLUGIN_PATH);
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.forget_traces();
        state.ResumeTiming();
        const runner::Replay replay = runner::read_replay(replay_file);
        const sim::Map map = sim::load_map_file((project / replay.map_file).string());
        std::ostringstream out, err;
        runner::Console console(out, err);
        console.options.quiet = true;
        const runner::GameResult traced = runner::play_replay(replay, map, replay_file, &recorder, console);
        if (!fs::exists(fs::path("traces") / (fs::path(replay_file).filename().string() + ".trace"))) {
            state.SkipWithError(("no trace was written: " + err.str()).c_str());
            return;
        }
        frames += traced.frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["replay_MB"] = static_cast<double>(fs::file_size(replay_file)) / 1e6;
}

BENCHMARK(BM_TraceReplayFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
