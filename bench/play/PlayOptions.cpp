/*
 * Parses bench_play's command line into PlayOptions and resolves map names to files.
 * parse_play_options scans the arguments once and passes over Google Benchmark's own options. It
 * fills in defaults and resolves the maps after the scan, so options may come in any order. Every
 * bad argument becomes a UsageError with the offending text.
 */
#include "PlayOptions.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

namespace playbench {

namespace fs = std::filesystem;

namespace {

// Empty parts are dropped: "1,,3," gives 1 and 3, and "," gives nothing.
std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> parts;
    boost::split(parts, text, boost::is_any_of(","));
    parts.erase(std::remove(parts.begin(), parts.end(), ""), parts.end());
    return parts;
}

std::uint64_t parse_number(const std::string& text, const std::string& what) {
    // At most 18 digits stays below 10^18, within std::uint64_t, so std::stoull cannot overflow;
    // signs, spaces and the empty string are refused here.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
        throw UsageError("expected " + what + ", got '" + text + "'");
    }
    return std::stoull(text);
}

int parse_positive(const std::string& text, const std::string& what) {
    const std::uint64_t value = parse_number(text, what);
    // The upper bound of 1000000 also keeps the value within int for the cast.
    if (value < 1 || value > 1000000) {
        throw UsageError("expected " + what + ", got '" + text + "'");
    }
    return static_cast<int>(value);
}

// The test maps of long, narrow roads between far mains, where armies can miss each other; the
// other maps of maps/test are tiny, for tests.
const char* const long_road_maps[] = {"serpent-pass", "switchback", "long-reach"};

// Every map that ships (maps/*.map), then the long-road test maps.
std::vector<std::string> default_maps(const std::string& project) {
    // Directory order is unspecified, so the shipped maps are sorted; the test maps follow in the
    // array's order.
    std::vector<std::string> maps;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(project) / "maps")) {
        if (entry.is_regular_file() && entry.path().extension() == ".map") {
            maps.push_back(entry.path().string());
        }
    }
    std::sort(maps.begin(), maps.end());
    for (const char* name : long_road_maps) {
        maps.push_back((fs::path(project) / "maps" / "test" / (std::string(name) + ".map")).string());
    }
    return maps;
}

// A map named by its path, or by its name among the shipped maps ("quartet-basin") or the test
// maps ("switchback").
std::string map_file(const std::string& name, const std::string& project) {
    // A path that exists as given wins over a name, and is made absolute so it still holds after a
    // game process changes its working folder.
    if (fs::is_regular_file(name)) {
        return fs::absolute(name).string();
    }
    const fs::path shipped = fs::path(project) / "maps" / (name + ".map");
    if (fs::is_regular_file(shipped)) {
        return shipped.string();
    }
    const fs::path test = fs::path(project) / "maps" / "test" / (name + ".map");
    if (fs::is_regular_file(test)) {
        return test.string();
    }
    throw UsageError("no map file " + name + " (nor " + shipped.string() + " or " + test.string() + ")");
}

std::vector<opponent::Style> parse_styles(const std::string& text) {
    std::vector<opponent::Style> styles;
    for (const std::string& name : split_list(text)) {
        const std::optional<opponent::Style> style = opponent::parse_style(name);
        if (!style) {
            throw UsageError("expected attack or passive, got '" + name + "'");
        }
        styles.push_back(*style);
    }
    return styles;
}

} // namespace

std::vector<std::uint64_t> parse_seeds(const std::string& text) {
    std::vector<std::uint64_t> seeds;
    for (const std::string& part : split_list(text)) {
        // A part with a dash is a range from first to last, both included: "1-3,7" gives 1, 2, 3,
        // 7; duplicates across parts are kept.
        const std::size_t dash = part.find('-');
        if (dash == std::string::npos) {
            seeds.push_back(parse_number(part, "a seed"));
            continue;
        }
        // Empty or signed sides, as in "-5", "3-" or "1-2-3", fail in parse_number.
        const std::uint64_t first = parse_number(part.substr(0, dash), "a seed");
        const std::uint64_t last = parse_number(part.substr(dash + 1), "a seed");
        // Reversed ranges are refused, and a span over 100000 caps the seeds one range can add.
        if (last < first || last - first > 100000) {
            throw UsageError("expected a range of seeds, got '" + part + "'");
        }
        for (std::uint64_t seed = first; seed <= last; ++seed) {
            seeds.push_back(seed);
        }
    }
    if (seeds.empty()) {
        throw UsageError("expected seeds, got '" + text + "'");
    }
    return seeds;
}

PlayOptions parse_play_options(const std::vector<std::string>& args, const std::string& project) {
    PlayOptions options;
    // Defaults are seeds 1 to 20 and both styles, replaced only when their option is given.
    options.seeds = parse_seeds("1-20");
    options.styles = {opponent::Style::Attacking, opponent::Style::Passive};
    std::vector<std::string> map_names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help does not stop the scan, so a bad option later in the line still fails.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg.rfind("--benchmark_", 0) == 0) {
            // Google Benchmark's options, for the other programs that scripts/bench runs.
            const std::string filter = "--benchmark_filter=";
            if (arg.rfind(filter, 0) == 0) {
                try {
                    // Only whether the pattern matches somewhere in "Play" matters: "Pl" or ".*"
                    // plays, "Tree" does not; the last filter given decides.
                    options.filtered_out = !std::regex_search("Play", std::regex(arg.substr(filter.size())));
                } catch (const std::regex_error&) {
                    throw UsageError("not a regular expression: " + arg);
                }
            }
            continue;
        }
        // Every other option takes the next argument as its value, so this also reports a trailing
        // unknown option.
        if (i + 1 >= args.size()) {
            throw UsageError("unknown option or missing value: " + arg);
        }
        const std::string& value = args[++i];
        if (arg == "--seeds") {
            options.seeds = parse_seeds(value);
        } else if (arg == "--maps") {
            // A later --maps replaces the earlier names; names are checked only after the scan.
            map_names = split_list(value);
        } else if (arg == "--styles") {
            options.styles = parse_styles(value);
        } else if (arg == "--jobs") {
            options.jobs = parse_positive(value, "a number of jobs");
        } else if (arg == "--frames") {
            options.frame_limit = parse_positive(value, "a frame limit");
        } else if (arg == "--cases") {
            if (!fs::is_regular_file(value)) {
                throw UsageError("no case base file " + value);
            }
            // Made absolute for the same reason as the maps: each game runs in its own working
            // folder.
            options.cases = fs::absolute(value).string();
        } else if (arg == "--keep") {
            options.keep = fs::absolute(value).string();
        } else if (arg == "--timeline") {
            options.timeline = parse_positive(value, "a number of frames");
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    // A --styles value of only commas leaves no style.
    if (options.styles.empty()) {
        throw UsageError("no style to play against");
    }
    // An empty --maps list, such as ",", also falls back to the default maps.
    if (map_names.empty()) {
        options.maps = default_maps(project);
    }
    for (const std::string& name : map_names) {
        options.maps.push_back(map_file(name, project));
    }
    if (options.maps.empty()) {
        throw UsageError("no map to play on");
    }
    return options;
}

// Printed after a usage error and for --help.
std::string play_usage() {
    return "usage: bench_play [--seeds 1-20] [--maps NAME,...] [--styles attack,passive] [--jobs 4]\n"
           "                  [--frames 86400] [--cases FILE] [--keep DIR] [--timeline FRAMES]\n"
           "Plays the agent against the built-in player, every seed on every map against every style,\n"
           "and prints a table per map and style. Maps are names of maps/ (cinder-ford) or maps/test/\n"
           "(switchback), or files; by default every map of maps/ and the long-road maps of maps/test.\n"
           "  --cases FILE      play with this case base instead of the shipped default.index\n"
           "  --keep DIR        keep each game's folder (logs, screen log, replay) in DIR\n"
           "  --timeline N      print each game's course (army, workers, supply) every N frames\n"
           "Google Benchmark's --benchmark_* options are ignored, but a --benchmark_filter that does\n"
           "not match \"Play\" plays nothing (scripts/bench gives its arguments to every program).\n";
}

} // namespace playbench
