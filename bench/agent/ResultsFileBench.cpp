// The experiment's results file when it is large: a game folder whose results file holds some
// 100 MB of recorded games (BENCH_RESULTS_MB sets another size), and three more games recorded
// by the agent's runner as the module records a game: its start (load_settings: the file
// checked, the game claimed) and its end (end_game: the file checked again under the lock and
// the game added). The games are recorded in a process of its own, so that its peak memory is
// theirs. Prints the file's size, the time of each game's start and end, and the peak memory.
//
//   bench_results_file                     makes a folder, records, prints, removes the folder
//   bench_results_file --make DIR [MB]     makes the game folder DIR only
//   bench_results_file --record-in DIR [N] records N games in DIR (run it under /usr/bin/time -v)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "casebase/Database.h"
#include "experiment/ResultsArchive.h"
#include "experiment/TestRunner.h"

namespace {

namespace fs = std::filesystem;

constexpr int selections_per_game = 10;

using benchsupport::peak_kib;

vorn::TestRunner::TestData recorded_game(int number, std::mt19937& random) {
    vorn::TestRunner::TestData game;
    game.number = number;
    game.map_name = "Cinder Ford";
    game.enemy_race = "Protoss";
    game.outcome = static_cast<int>(random() % 3);
    for (int i = 0; i < selections_per_game; ++i) {
        game.selections.push_back({static_cast<double>(random() % 2000) / 7.0,
                                   "case " + std::to_string(random() % 100000),
                                   static_cast<float>(random() % 1000) / 1000.0f});
    }
    return game;
}

// A game folder with a case base of one case, settings naming the experiment "play", and a
// results file of about megabytes MB.
int make_folder(const fs::path& folder, int megabytes) {
    fs::create_directories(folder / "bwapi-data/caseLib");
    fs::create_directories(folder / "bwapi-data/logs");
    fs::create_directories(folder / "results");
    vorn::Database database;
    database.cases.emplace_back();
    database.cases.back().name = "only";
    database.save((folder / "bwapi-data/caseLib/bench.index").string());
    std::ofstream(folder / "bwapi-data/bwapi.ini") << "[auto_menu]\nauto_menu = SINGLE_PLAYER\n";
    std::ofstream(folder / "settings.txt") << "play.txt\n0\n0\n";

    std::mt19937 random(29);
    std::vector<vorn::TestRunner::TestData> games;
    const std::size_t wanted = static_cast<std::size_t>(megabytes) << 20;
    std::size_t bytes = 0;
    while (bytes < wanted) {
        games.push_back(recorded_game(static_cast<int>(games.size()), random));
        bytes += 60 + 50 * selections_per_game; // about what the archive writes for one
    }
    std::ofstream(folder / "play.txt") << "games: " << games.size() + 1000
                                       << "\nsetting: bench\ncase base: bwapi-data/caseLib/bench.index\n";
    const std::string failure = vorn::write_results_file((folder / "results/play.res").string(), games);
    if (!failure.empty()) {
        std::cerr << failure << '\n';
        return 1;
    }
    return 0;
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Records games in the folder, as the module's start and end of a game do.
int record_in(const fs::path& folder, int games) {
    fs::current_path(folder);
    vorn::settings config;
    config.test_file = "play.txt";
    std::mt19937 random(31);
    for (int game = 0; game < games; ++game) {
        const auto start = std::chrono::steady_clock::now();
        vorn::TestRunner runner;
        runner.load_settings(config);
        const double start_ms = ms_since(start);
        runner.start_game("Cinder Ford");
        const auto end = std::chrono::steady_clock::now();
        runner.end_game(vorn::TestRunner::outcome_won, "Protoss");
        const double end_ms = ms_since(end);
        std::printf("game %d: start %.0f ms, end %.0f ms\n", game + 1, start_ms, end_ms);
    }
    std::printf("results file %.1f MB, peak memory %.1f MB\n",
                static_cast<double>(fs::file_size("results/play.res")) / 1e6,
                static_cast<double>(peak_kib()) / 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--make" && argc > 2) {
        return make_folder(argv[2], argc > 3 ? std::atoi(argv[3]) : 100);
    }
    if (mode == "--record-in" && argc > 2) {
        return record_in(argv[2], argc > 3 ? std::atoi(argv[3]) : 3);
    }
    if (!mode.empty()) {
        std::cerr << "usage: bench_results_file [--make DIR [MB] | --record-in DIR [GAMES]]\n";
        return 2;
    }
    const char* size = std::getenv("BENCH_RESULTS_MB");
    const fs::path folder =
        fs::temp_directory_path() / ("bench-results-" + std::to_string(std::random_device()()));
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    int status = std::system((self + " --make '" + folder.string() + "' " + (size ? size : "100")).c_str());
    if (status == 0) {
        status = std::system((self + " --record-in '" + folder.string() + "' 3").c_str());
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status == 0 ? 0 : 1;
}
