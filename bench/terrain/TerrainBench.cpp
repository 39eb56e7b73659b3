// The analysis of each shipped map from its snapshot (no cache): counter "ms" is the wall time
// of one analysis in milliseconds. No shipped map is 256x256, so each map of at least 100 tiles
// a side is also timed scaled up twice ("-x2"): every tile becomes 2x2 tiles.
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

// Lists the .map files in the project's maps folder, sorted so the benchmarks register in a stable
// order; with the error_code overload, a missing or unreadable folder gives an empty list and no
// benchmarks instead of an exception.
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
    // The map file is loaded into a game with two players so that read_snapshot has a game to read
    // the snapshot from.
    sim::SimGame game(sim::load_map_file(path.string()), {{"one"}, {"two"}}, {});
    return terrain::read_snapshot(game);
}

terrain::MapSnapshot scaled_twice(const terrain::MapSnapshot& map) {
    terrain::MapSnapshot big = terrain::blank_snapshot(map.width * 2, map.height * 2);
    big.name = map.name + " x2";
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            // Each big tile takes the tile at half its coordinates, so big tiles (4,6), (5,6),
            // (4,7) and (5,7) all copy small tile (2,3).
            const int from = map.index(x / 2, y / 2), to = big.index(x, y);
            big.walkable[to] = map.walkable[from];
            big.buildable[to] = map.buildable[from];
            big.ground_level[to] = map.ground_level[from];
        }
    }
    // Each resource is a copy, and only its area's x and y are doubled; map.resources itself is
    // left unchanged.
    for (terrain::Resource r : map.resources) {
        r.area.x *= 2;
        r.area.y *= 2;
        big.resources.push_back(r);
    }
    for (const BWAPI::TilePosition& start : map.start_locations) {
        big.start_locations.emplace_back(start.x() * 2, start.y() * 2);
    }
    return big;
}

void analyse(benchmark::State& state, const terrain::MapSnapshot& map) {
    // Only the analysis of each iteration is timed, so ms is the mean time per iteration:
    // iterations of 10, 12 and 14 ms give 12.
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
    // Each registered lambda keeps a reference into this container until RunSpecifiedBenchmarks,
    // so the elements must not move.
    std::deque<terrain::MapSnapshot> maps; // keeps its elements in place as it grows
    auto add = [&maps](const std::string& name, terrain::MapSnapshot snapshot) {
        maps.push_back(std::move(snapshot));
        const terrain::MapSnapshot& map = maps.back();
        benchmark::RegisterBenchmark(("analyze/" + name).c_str(), [&map](benchmark::State& state) {
            analyse(state, map);
        })->Unit(benchmark::kMillisecond);
    };
    for (const fs::path& path : shipped_maps()) {
        terrain::MapSnapshot map = snapshot_of(path);
        // A map of at least 100 tiles a side is scaled first, because the next step moves it into
        // the container.
        if (map.width >= 100 && map.height >= 100) {
            add(path.stem().string() + "-x2", scaled_twice(map));
        }
        add(path.stem().string(), std::move(map));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
