// A whole game of two attacking built-in computer players on the shipped two-player map, played
// to its end: frames per second of the simulation with both players thinking, and the game's
// length.
#include <benchmark/benchmark.h>

#include <chrono>

#include <runner/ReplayMaker.h>
#include <sim/Map.h>

namespace {

void BM_ComputerGame(benchmark::State& state) {
    sim::Map map = sim::load_map_file(PROJECT_SOURCE_DIR_PATH "/maps/cinder-ford.map");
    std::vector<runner::ReplayPlayer> players = {{"Computer-1", BWAPI::Races::Protoss},
                                                 {"Computer-2", BWAPI::Races::Protoss}};
    long long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        runner::Replay replay = runner::record_computer_game(map, "maps/cinder-ford.map", players,
                                                             opponent::Style::Attacking, 1, 86400);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += replay.end_frame;
        state.counters["frames"] = replay.end_frame;
        state.counters["winner"] = replay.winner;
    }
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
}

BENCHMARK(BM_ComputerGame)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
