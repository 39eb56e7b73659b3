// Reading a replay file: a synthetic replay as large as the largest game replays seen (13 MB,
// some 370,000 commands, most of them AttackMove orders), parsed from memory and read from a
// file. Both report the bytes per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include <runner/Replay.h>

namespace {

// The commands are spread evenly over the frames from 0 to end_frame.
constexpr int command_count = 370000;

// The generator is seeded with a fixed value, so every run builds the same commands and the text
// has the same size. About nine in ten commands are AttackMove orders with coordinates below 4096;
// the rest are Train orders with zero coordinates.
runner::Replay large_replay() {
    runner::Replay replay;
    replay.map_file = "maps/cinder-ford.map";
    replay.map_hash = "2bbc28c2bd76809a";
    replay.seed = 3;
    replay.frame_limit = 86400;
    replay.players = {{"Ombrafel", BWAPI::Races::Protoss}, {"Computer", BWAPI::Races::Protoss}};
    replay.end_frame = 86400;
    replay.winner = 0;
    replay.state_hash = 0x0123456789abcdefULL;
    std::mt19937 random(7);
    for (int i = 0; i < command_count; ++i) {
        sim::Command command;
        // The product is computed in long long because i times 86400 passes the int range; for
        // example, i = 185000 gives frame 43200.
        command.frame = static_cast<int>(static_cast<long long>(i) * replay.end_frame / command_count);
        command.player = static_cast<int>(random() % 2);
        command.unit = static_cast<int>(random() % 2000);
        const bool attack = random() % 10 != 0;
        command.kind = attack ? sim::CommandKind::AttackMove : sim::CommandKind::Train;
        command.target_unit = -1;
        command.x = attack ? static_cast<int>(random() % 4096) : 0;
        command.y = attack ? static_cast<int>(random() % 4096) : 0;
        command.type = attack ? 0 : 65;
        replay.commands.push_back(command);
    }
    return replay;
}

// Formatted once and kept, so the formatting cost stays out of both timed loops.
const std::string& large_replay_text() {
    static const std::string text = runner::format_replay(large_replay());
    return text;
}

void BM_ParseReplay(benchmark::State& state) {
    const std::string& text = large_replay_text();
    for (auto _ : state) {
        runner::Replay replay = runner::parse_replay(text, "large.rep");
        // Keeps the parsed result alive so the parse cannot be optimized away.
        benchmark::DoNotOptimize(replay.commands.data());
    }
    // Iterations times text size lets the report show bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseReplay)->Unit(benchmark::kMillisecond);

void BM_ReadReplayFile(benchmark::State& state) {
    const std::string& text = large_replay_text();
    // The process id in the name keeps simultaneous runs from sharing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench-replay-" + std::to_string(::getpid()) + ".rep"))
            .string();
    // Written once before the loop, read in every iteration, and removed after it.
    std::ofstream(path, std::ios::binary) << text;
    for (auto _ : state) {
        runner::Replay replay = runner::read_replay(path);
        benchmark::DoNotOptimize(replay.commands.data());
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadReplayFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
