// The agent's start with a large case base: a game folder whose default case base holds
// 100,000 generated stored states, and one with the shipped case base. Each game is played for
// a few frames in a process of its own, so that its peak memory (VmHWM) is its own. Reports
// the file's size, the agent's onStart time and the process's peak memory, and the peak
// memory that the case base adds over the shipped one, relative to the file's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <runner/GamePlay.h>
#include <runner/PluginLoader.h>
#include <sim/Map.h>

#include "CaseBaseMaker.h"

namespace {

namespace fs = std::filesystem;

const char* const child_flag = "--start-game-in";
const std::string map_file = "maps/cinder-ford.map";
constexpr int large_case_base = 100000;

// Peak resident memory of this process so far, in KiB.
long peak_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// In the child: plays a few frames of an agent game in the folder and prints what it measured.
int start_game_in(const std::string& folder) {
    fs::current_path(folder);
    runner::Plugin plugin(AGENT_PLUGIN_PATH);
    const sim::Map map = sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + map_file);
    const std::vector<runner::PlayerSlot> players = {{plugin.name(), BWAPI::Races::Protoss, true},
                                                     {"Computer", BWAPI::Races::Protoss, false}};
    runner::GameSettings settings;
    settings.frame_limit = 3;
    std::ostringstream out, err;
    runner::Console console(out, err);
    console.options.quiet = true;
    const runner::GameResult result = runner::play_game(map, map_file, players, &plugin, settings, console);
    if (!result.times) {
        std::cerr << "the agent made no module: " << err.str() << '\n';
        return 1;
    }
    std::cout << result.times->on_start << ' ' << peak_kib() << std::endl;
    return 0;
}

// A copy of the game folder template; removed with this object.
class GameFolder {
public:
    GameFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("bench-start-" + std::to_string(random()));
        fs::copy(fs::path(PROJECT_SOURCE_DIR_PATH) / "game", path_, fs::copy_options::recursive);
    }
    ~GameFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path case_base() const { return path_ / "bwapi-data/caseLib/default.index"; }

private:
    fs::path path_;
};

struct StartFigures {
    double on_start_ms = 0;
    long peak_kib = 0;
};

// Runs one game start in a process of its own.
StartFigures start_in_child(const fs::path& folder) {
    const std::string command =
        fs::read_symlink("/proc/self/exe").string() + " " + child_flag + " '" + folder.string() + "'";
    FILE* child = popen(command.c_str(), "r");
    StartFigures figures;
    if (!child || std::fscanf(child, "%lf %ld", &figures.on_start_ms, &figures.peak_kib) != 2) {
        figures.peak_kib = -1;
    }
    if (child && pclose(child) != 0) {
        figures.peak_kib = -1;
    }
    return figures;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One iteration: the shipped case base and the large one, each started in a child process.
void BM_AgentStartLargeCaseBase(benchmark::State& state) {
    GameFolder shipped;
    GameFolder large;
    benchsupport::CaseBaseMaker(17).database(large_case_base).save(large.case_base().string());
    const double file_mib = static_cast<double>(fs::file_size(large.case_base())) / (1 << 20);
    std::vector<double> on_start, shipped_on_start, peak, added;
    for (auto _ : state) {
        const StartFigures small = start_in_child(shipped.path());
        const StartFigures big = start_in_child(large.path());
        if (small.peak_kib < 0 || big.peak_kib < 0) {
            state.SkipWithError("a game did not start");
            return;
        }
        shipped_on_start.push_back(small.on_start_ms);
        on_start.push_back(big.on_start_ms);
        peak.push_back(static_cast<double>(big.peak_kib) / 1024);
        added.push_back(static_cast<double>(big.peak_kib - small.peak_kib) / 1024);
    }
    state.counters["file_MiB"] = file_mib;
    state.counters["onStart_ms"] = median(on_start);
    state.counters["onStart_shipped_ms"] = median(shipped_on_start);
    state.counters["peak_MiB"] = median(peak);
    state.counters["peak_per_file"] = median(peak) / file_mib;
    state.counters["peak_added_MiB"] = median(added);
    state.counters["peak_added_per_file"] = median(added) / file_mib;
}
BENCHMARK(BM_AgentStartLargeCaseBase)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], child_flag) == 0) {
        return start_game_in(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
