#include "experiment/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/Reproducers.h"
#include "support/TempDir.h"

using namespace vorn;
using testsupport::ScopedWorkDir;

namespace {

struct SettingsCase {
    const char* name;
    std::optional<std::string> file; // no file when unset
    std::string test_file;
    std::optional<bool> gui;
    std::optional<int> speed;
    std::string log_part; // a text the log must hold
};

} // namespace

TEST(Settings, ReadsWhatTheFileHoldsAndLeavesTheRestUnset) {
    const SettingsCase cases[] = {
        {"missing", std::nullopt, "", std::nullopt, std::nullopt, "INFO: no settings.txt"},
        {"complete", "tests/series.txt\n1\n8\n", "tests/series.txt", true, 8, "in settings::load()"},
        {"one line of numbers", "series.txt\n0 20", "series.txt", false, 20, ""},
        {"crlf and backslashes", "tests\\my series.txt\r\n1\r\n8\r\n", "tests/my series.txt", true, 8, ""},
        {"empty first line", "\n1\n5\n", "", true, 5, ""},
        {"name only", "series.txt\n", "series.txt", std::nullopt, std::nullopt,
         "WARNING: settings.txt:2: holds no display switch"},
        {"not a number", "series.txt\nyes\n8\n", "series.txt", std::nullopt, std::nullopt,
         "settings.txt:2: holds no display switch"},
        {"switch out of range", "series.txt\n2\n8\n", "series.txt", std::nullopt, std::nullopt,
         "no display switch"},
        {"no speed", "series.txt\n1\nfast\n", "series.txt", true, std::nullopt,
         "WARNING: settings.txt:3: holds no game speed"},
        {"speed out of range", "series.txt\n1\n\n99999999999\n", "series.txt", true, std::nullopt,
         "WARNING: settings.txt:4: holds no game speed"},
        {"speed of 11 digits (fuzz reproducer)", testsupport::reproducer("settings", "speed-of-11-digits"),
         "play.txt", true, std::nullopt, "WARNING: settings.txt:3: holds no game speed"},
        {"empty file", "", "", std::nullopt, std::nullopt, "WARNING: settings.txt is empty"},
    };
    for (const auto& c : cases) {
        ScopedWorkDir dir;
        dir.make_dirs("bwapi-data/logs");
        if (c.file) {
            dir.write("settings.txt", *c.file);
        }
        settings config;
        config.load();
        EXPECT_EQ(config.test_file, c.test_file) << c.name;
        EXPECT_EQ(config.gui_enabled, c.gui) << c.name;
        EXPECT_EQ(config.local_speed, c.speed) << c.name;
        EXPECT_NE(dir.read("bwapi-data/logs/vorn.log").find(c.log_part), std::string::npos) << c.name;
    }
}
