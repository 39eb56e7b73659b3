#pragma once
// The host's command line.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <runner/Console.h>
#include <runner/Series.h>

namespace runner {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    enum class Action { Series, Analyze, Help } action = Action::Series;
    SeriesOptions series;
    ReportOptions report;    // its screen folder is gamehost's to set
    std::string analyze_map; // the map of "gamehost analyze MAP"
};

// Throws UsageError for an unknown option, a missing or bad value, or a stray argument.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

std::string usage_text();

} // namespace runner
