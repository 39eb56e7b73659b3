// The agent's start with a large case base: a game folder whose case base holds 100,000
// generated stored states, and one with the shipped case base. Each game is played for a few
// frames in a process of its own, so that its peak memory (VmHWM) is its own, once as a plain
// game (the default case base) and once as the first game of an experiment naming the large
// case base (where the module reads it when it is made, before onStart). Reports the file's
// size; the agent's onStart; the whole start (module made, onStart, three frames, onEnd) in
// wall time and in the process's processor time; the process's peak memory; and the peak
// memory that the case base adds over the shipped one, relative to the file's size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "PeakMemory.h"

namespace {

namespace fs = std::filesystem;

const char* const child_flag = "--start-game-in";
const std::string map_file = "maps/cinder-ford.map";
constexpr int large_case_base = 100000;

using benchsupport::peak_kib;

// User and system processor time of this process so far, in ms.
double processor_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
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
    const double processor_before = processor_ms();
    const auto wall_before = std::chrono::steady_clock::now();
    const runner::GameResult result = runner::play_game(map, map_file, players, &plugin, settings, console);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_before).count();
    const double processor = processor_ms() - processor_before;
    if (!result.times) {
        std::cerr << "the agent made no module: " << err.str() << '\n';
        return 1;
    }
    std::cout << result.times->on_start << ' ' << wall << ' ' << processor << ' ' << peak_kib() << std::endl;
    return 0;
}

void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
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
    // Every game from now on is the first game of an experiment with the folder's case base.
    void make_experiment() const {
        write_file(path_ / "settings.txt", "tests/bench.txt\n0\n0\n");
        write_file(path_ / "tests/bench.txt",
                   "games: 1000\nsetting: bench\ncase base: bwapi-data/caseLib/default.index\n");
    }
    // Before each start: the experiment has played no game yet.
    void forget_games() const {
        std::error_code ignored;
        fs::remove(path_ / "results/bench.res", ignored);
    }

private:
    fs::path path_;
};

struct StartFigures {
    double on_start_ms = 0;
    double wall_ms = 0;
    double processor_ms = 0;
    long peak_kib = 0;
};

// Runs one game start in a process of its own.
StartFigures start_in_child(const GameFolder& folder) {
    folder.forget_games();
    const std::string command =
        fs::read_symlink("/proc/self/exe").string() + " " + child_flag + " '" + folder.path().string() + "'";
    FILE* child = popen(command.c_str(), "r");
    StartFigures figures;
    if (!child || std::fscanf(child, "%lf %lf %lf %ld", &figures.on_start_ms, &figures.wall_ms,
                              &figures.processor_ms, &figures.peak_kib) != 4) {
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

// One iteration: the shipped case base, the large one, and the large one in an experiment,
// each started in a child process.
void BM_AgentStartLargeCaseBase(benchmark::State& state) {
    GameFolder shipped;
    GameFolder large;
    GameFolder experiment;
    benchsupport::CaseBaseMaker(17).database(large_case_base).save(large.case_base().string());
    fs::copy_file(large.case_base(), experiment.case_base(), fs::copy_options::overwrite_existing);
    experiment.make_experiment();
    const double file_mib = static_cast<double>(fs::file_size(large.case_base())) / (1 << 20);
    std::vector<double> on_start, shipped_on_start, start, processor, peak, added;
    std::vector<double> experiment_start, experiment_processor, experiment_peak;
    for (auto _ : state) {
        const StartFigures small = start_in_child(shipped);
        const StartFigures big = start_in_child(large);
        const StartFigures series = start_in_child(experiment);
        if (small.peak_kib < 0 || big.peak_kib < 0 || series.peak_kib < 0) {
            state.SkipWithError("a game did not start");
            return;
        }
        shipped_on_start.push_back(small.on_start_ms);
        on_start.push_back(big.on_start_ms);
        start.push_back(big.wall_ms);
        processor.push_back(big.processor_ms);
        peak.push_back(static_cast<double>(big.peak_kib) / 1024);
        added.push_back(static_cast<double>(big.peak_kib - small.peak_kib) / 1024);
        experiment_start.push_back(series.wall_ms);
        experiment_processor.push_back(series.processor_ms);
        experiment_peak.push_back(static_cast<double>(series.peak_kib) / 1024);
    }
    state.counters["file_MiB"] = file_mib;
    state.counters["onStart_ms"] = median(on_start);
    state.counters["onStart_shipped_ms"] = median(shipped_on_start);
    state.counters["start_ms"] = median(start);
    state.counters["start_cpu_ms"] = median(processor);
    state.counters["peak_MiB"] = median(peak);
    state.counters["peak_per_file"] = median(peak) / file_mib;
    state.counters["peak_added_MiB"] = median(added);
    state.counters["peak_added_per_file"] = median(added) / file_mib;
    state.counters["experiment_start_ms"] = median(experiment_start);
    state.counters["experiment_start_cpu_ms"] = median(experiment_processor);
    state.counters["experiment_peak_MiB"] = median(experiment_peak);
    state.counters["experiment_peak_per_file"] = median(experiment_peak) / file_mib;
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
