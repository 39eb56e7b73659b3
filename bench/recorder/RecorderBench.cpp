// What tracing costs: one whole game of two built-in players is recorded once, then replayed
// with and without the recorder module. Both report `fps` (game frames per second of wall
// time); the traced replay also reports the trace's size per game frame. BM_RecorderCost
// replays the game without and with the recorder back to back in every iteration, so that both
// see the same load on the machine, and reports the recorder's cost per replayed frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <opponent/ComputerPlayer.h>
#include <sim/Map.h>
#include <sim/Session.h>
#include <sim/SimGame.h>

#include "module/RecorderModule.h"

namespace {

const std::string map_file = PROJECT_SOURCE_DIR_PATH "/maps/test/open.map";
constexpr std::uint64_t seed = 7;
constexpr int frame_limit = 30000;

std::vector<sim::PlayerSpec> players() {
    return {{"Ann", BWAPI::Races::Protoss}, {"Bo", BWAPI::Races::Protoss}};
}

struct RecordedGame {
    sim::Map map;
    std::vector<sim::Command> commands;
    int frames = 0;
};

// Two attacking computer players play until one wins or the frame limit ends the game.
const RecordedGame& recorded_game() {
    static const RecordedGame game = [] {
        RecordedGame recorded;
        recorded.map = sim::load_map_file(map_file);
        sim::GameOptions options;
        options.seed = seed;
        options.frame_limit = frame_limit;
        options.self_index = -1;
        sim::SimGame played(recorded.map, players(), options);
        opponent::ComputerPlayer ann(played, played.player(0), opponent::Style::Attacking);
        opponent::ComputerPlayer bo(played, played.player(1), opponent::Style::Attacking);
        sim::Session session(played, nullptr);
        session.set_frame_hook([&](sim::SimGame&) {
            ann.play_frame();
            bo.play_frame();
        });
        session.run();
        recorded.commands.assign(played.command_log().begin(), played.command_log().end());
        recorded.frames = played.getFrameCount();
        return recorded;
    }();
    return game;
}

// A game folder of its own, the working folder while it lives.
class GameFolder {
public:
    GameFolder() : old_(std::filesystem::current_path()) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("bench-recorder-" + std::to_string(random()));
        std::filesystem::create_directories(path_ / "traces");
        std::filesystem::create_directories(path_ / "bwapi-data/logs");
        std::filesystem::current_path(path_);
    }
    ~GameFolder() {
        std::error_code ignored;
        std::filesystem::current_path(old_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A replay counts as new again.
    void forget_traces() {
        std::filesystem::remove_all(path_ / "traces");
        std::filesystem::create_directories(path_ / "traces");
    }
    std::uintmax_t trace_bytes() const { return std::filesystem::file_size(path_ / "traces/open.map.trace"); }

private:
    std::filesystem::path old_;
    std::filesystem::path path_;
};

// Replays the recorded game, watched by the module (or by nothing); returns the frames played.
int replay(BWAPI::AIModule* module) {
    const RecordedGame& recorded = recorded_game();
    sim::GameOptions options;
    options.seed = seed;
    options.frame_limit = frame_limit;
    options.replay = true;
    options.self_index = -1;
    options.replay_frame_count = recorded.frames;
    options.map_path_name = "replays/open.rep";
    options.map_file_name = "open.map";
    sim::SimGame game(recorded.map, players(), options);
    game.schedule_commands(recorded.commands);
    sim::Session session(game, module);
    session.run();
    return game.getFrameCount();
}

void report(benchmark::State& state, long long frames) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["game_frames"] = recorded_game().frames;
}

void BM_ReplayWithoutRecorder(benchmark::State& state) {
    GameFolder folder;
    long long frames = 0;
    for (auto _ : state) {
        frames += replay(nullptr);
    }
    report(state, frames);
}

void BM_ReplayWithRecorder(benchmark::State& state) {
    GameFolder folder;
    long long frames = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.forget_traces();
        auto module = std::make_unique<Ombrafel>();
        state.ResumeTiming();
        frames += replay(module.get());
        state.PauseTiming();
        bytes = folder.trace_bytes();
        module.reset();
        state.ResumeTiming();
    }
    report(state, frames);
    state.counters["trace_bytes"] = static_cast<double>(bytes);
    state.counters["trace_bytes_per_frame"] = static_cast<double>(bytes) / recorded_game().frames;
}

// The game thread's own processor time: other programs on a busy machine hardly change it.
double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Medians of the iterations' processor times, which a busy machine disturbs less than sums of
// wall times.
void BM_RecorderCost(benchmark::State& state) {
    GameFolder folder;
    std::vector<double> bare;
    std::vector<double> cost;
    for (auto _ : state) {
        double start = thread_seconds();
        const int frames = replay(nullptr);
        const double without = thread_seconds() - start;
        folder.forget_traces();
        auto module = std::make_unique<Ombrafel>();
        start = thread_seconds();
        replay(module.get());
        const double with = thread_seconds() - start;
        bare.push_back(without * 1e6 / frames);
        cost.push_back((with - without) * 1e6 / frames);
    }
    state.counters["replay_us_per_frame"] = median(bare);
    state.counters["recorder_us_per_frame"] = median(cost);
    state.counters["recorder_percent"] = 100 * median(cost) / median(bare);
}

} // namespace

BENCHMARK(BM_RecorderCost)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(BM_ReplayWithoutRecorder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReplayWithRecorder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    recorded_game(); // the game is played once, before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
