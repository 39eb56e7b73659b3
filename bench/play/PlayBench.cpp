// The play benchmark: how well the agent plays. It plays every seed on every map against every
// built-in style with the shipped case base, a few games at a time, each in a process and a game
// folder of its own, and prints a line per game as it ends and a table per map and style: wins,
// losses, games without a winner, mean game length, mean frame of the first attack, the agent's
// peak army supply (and the enemy's), frames supply blocked and commands a frame.
#include <iostream>
#include <string>
#include <vector>

#include "GamePool.h"
#include "PlayOptions.h"
#include "PlayReport.h"

int main(int argc, char** argv) {
    playbench::PlayOptions options;
    try {
        options = playbench::parse_play_options(std::vector<std::string>(argv + 1, argv + argc),
                                                PROJECT_SOURCE_DIR_PATH);
    } catch (const playbench::UsageError& e) {
        std::cerr << "bench_play: " << e.what() << "\n" << playbench::play_usage();
        return 2;
    }
    if (options.help) {
        std::cout << playbench::play_usage();
        return 0;
    }
    if (options.filtered_out) {
        std::cout << "bench_play: no game played (--benchmark_filter does not match Play)\n";
        return 0;
    }

    std::vector<playbench::GameJob> jobs;
    for (const std::string& map : options.maps) {
        for (opponent::Style style : options.styles) {
            for (std::uint64_t seed : options.seeds) {
                jobs.push_back({map, style, seed});
            }
        }
    }
    playbench::PoolSetup setup;
    setup.game.project = PROJECT_SOURCE_DIR_PATH;
    setup.game.plugin = AGENT_PLUGIN_PATH;
    setup.game.cases = options.cases;
    setup.game.frame_limit = options.frame_limit;
    setup.game.timeline_interval = options.timeline;
    setup.jobs = options.jobs;
    setup.keep = options.keep;

    std::cout << "bench_play: " << jobs.size() << " games, " << options.jobs << " at a time, case base "
              << (options.cases.empty() ? "game/bwapi-data/caseLib/default.index" : options.cases)
              << std::endl;
    std::size_t done = 0;
    try {
        const std::vector<playbench::GameRecord> records =
            playbench::play_all(jobs, setup, [&](const playbench::GameRecord& record) {
                std::cout << "[" << ++done << "/" << jobs.size() << "] " << playbench::game_line(record)
                          << "\n";
                playbench::print_timeline(std::cout, record);
                std::cout.flush();
            });
        std::cout << "\n";
        playbench::print_table(std::cout, records);
    } catch (const std::exception& e) {
        std::cerr << "bench_play: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
