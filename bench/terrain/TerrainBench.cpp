// The analysis of each shipped map from its snapshot (no cache): counter "ms" is the wall time
// of one analysis in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <sim/SimGame.h>

#include "Analyzer.h"
#include "ReadMap.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> shipped_maps() {
    std::vector<fs::path> maps;
    const fs::path folder = fs::path(PROJECT_SOURCE_DIR_PATH) / "maps";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".map") {
            maps.push_back(entry.path());
        }
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

terrain::MapSnapshot snapshot_of(const fs::path& path) {
    sim::SimGame game(sim::load_map_file(path.string()), {{"one"}, {"two"}}, {});
    return terrain::read_snapshot(game);
}

void analyse(benchmark::State& state, const terrain::MapSnapshot& map) {
    double total_ms = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        terrain::AnalysisData data = terrain::analyze_snapshot(map);
        total_ms +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        benchmark::DoNotOptimize(data);
    }
    state.counters["ms"] = total_ms / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(map.width) + "x" + std::to_string(map.height));
}

} // namespace

int main(int argc, char** argv) {
    std::deque<terrain::MapSnapshot> maps; // keeps its elements in place as it grows
    for (const fs::path& path : shipped_maps()) {
        maps.push_back(snapshot_of(path));
        const terrain::MapSnapshot& map = maps.back();
        benchmark::RegisterBenchmark(("analyze/" + path.stem().string()).c_str(),
                                     [&map](benchmark::State& state) { analyse(state, map); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
