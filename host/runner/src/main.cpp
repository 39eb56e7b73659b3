// gamehost: the host a user runs in a game folder. See usage_text() and README.md.
#include <filesystem>
#include <iostream>

#include <runner/CommandLine.h>
#include <runner/FileSearch.h>
#include <runner/Interruption.h>
#include <runner/MapAnalysis.h>
#include <runner/Series.h>
#include <runner/StarcraftLocation.h>

int main(int argc, char** argv) {
    using namespace runner;
    CommandLine line;
    try {
        line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        // The error alone, not buried under the whole help text.
        std::cerr << "gamehost: " << e.what() << "\ntry gamehost --help\n";
        return exit_usage;
    }
    try {
        switch (line.action) {
        case CommandLine::Action::Help:
            std::cout << usage_text();
            return exit_ok;
        case CommandLine::Action::Analyze:
            return analyze_map(FileSearch(".", {GAMEHOST_SHIPPED_DIR}).resolve(line.analyze_map).string(),
                               std::cout, std::cerr);
        case CommandLine::Action::Series:
            break;
        }
        line.series.fallback_dirs = {GAMEHOST_SHIPPED_DIR};
        // Plug-ins open their files relative to the working folder, which is the game folder.
        std::error_code error;
        std::filesystem::current_path(line.series.game_dir, error);
        if (error) {
            std::cerr << "gamehost: game folder " << line.series.game_dir.string() << ": " << error.message()
                      << std::endl;
            return exit_setup_error;
        }
        line.series.game_dir = ".";
        line.report.screen_folder = "screen";
        Console console{std::cout, std::cerr, line.report};
        install_interruption_handlers();
        set_starcraft_location(std::filesystem::current_path(), console);
        return run_series(line.series, console);
    } catch (const std::exception& e) {
        std::cerr << "gamehost: " << e.what() << std::endl;
        return exit_setup_error;
    }
}
