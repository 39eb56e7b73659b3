/*
 * Checks how settings::load reads settings.txt in the working folder: a test-file name first, then
 * an optional display switch and an optional game speed, each left unset when absent. Each case
 * runs in its own ScopedWorkDir with bwapi-data/logs made first, and bwapi-data/logs/vorn.log is
 * searched for the expected note. A value that is present but malformed must throw
 * std::runtime_error whose message starts with the file and line. A settings.txt that exists but
 * is not a regular file must throw rather than be read as a missing file.
 */
#include "experiment/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include "support/Reproducers.h"
#include "support/TempDir.h"

using namespace vorn;
using testsupport::ScopedWorkDir;

namespace {

// One row of the table: the settings text, the expected test_file, gui_enabled and local_speed,
// and a text that must appear somewhere in the log.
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
        {"the speed missing", "series.txt\n1\n\n", "series.txt", true, std::nullopt,
         "WARNING: settings.txt:4: holds no game speed"},
        {"whole numbers at the ends of their ranges", "series.txt\n0\n-2147483648\n", "series.txt", false,
         -2147483648, ""},
        {"empty file", "", "", std::nullopt, std::nullopt, "WARNING: settings.txt is empty"},
    };
    for (const auto& c : cases) {
        // A fresh folder per case keeps one case's settings.txt and log away from the next, and
        // the logs folder gives vorn.log a place to be written.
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
        // Only containment is checked, so the note may appear anywhere among the other lines of
        // the log.
        EXPECT_NE(dir.read("bwapi-data/logs/vorn.log").find(c.log_part), std::string::npos) << c.name;
    }
}

// A value that is there but malformed is an error with its place, as in the ini reader.
TEST(Settings, AMalformedValueIsRefusedWithItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"series.txt\nyes\n8\n", "settings.txt:2: bad value \"yes\" for the display switch (expected a whole "
                                 "number from 0 to 1)"},
        {"series.txt\n2\n8\n", "settings.txt:2: bad value \"2\" for the display switch"},
        {"series.txt\n1\nfast\n", "settings.txt:3: bad value \"fast\" for the game speed (expected a whole "
                                  "number from -2147483648 to 2147483647)"},
        {"series.txt\n1\n\n99999999999\n", "settings.txt:4: bad value \"99999999999\" for the game speed"},
        {"series.txt\n1 2.5\n", "settings.txt:2: bad value \"2.5\" for the game speed"},
        {testsupport::reproducer("settings", "speed-of-11-digits"),
         "settings.txt:3: bad value \"99999999999"},
    };
    for (const auto& [text, message] : cases) {
        ScopedWorkDir dir;
        dir.make_dirs("bwapi-data/logs");
        dir.write("settings.txt", text);
        settings config;
        try {
            config.load();
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::runtime_error& e) {
            // rfind(message, 0) == 0 holds only when the message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

// Something at settings.txt that cannot be read may name an experiment: it is not taken as no
// file.
TEST(Settings, ASettingsFileThatCannotBeReadIsAnError) {
    // A folder and a named pipe each give their own message, and it is compared in full.
    const std::pair<const char*, std::string> cases[] = {
        {"a folder", "Could not read settings.txt: it is a folder, not a regular file"},
        {"a pipe", "Could not read settings.txt: it is not a regular file"},
    };
    for (const auto& [kind, message] : cases) {
        ScopedWorkDir dir;
        dir.make_dirs("bwapi-data/logs");
        if (std::string(kind) == "a folder") {
            dir.make_dirs("settings.txt");
        } else {
            // Opening a FIFO for reading blocks until a writer appears, so this case would hang if
            // load reached a blocking open on it.
            ASSERT_EQ(::mkfifo("settings.txt", 0644), 0);
        }
        settings config;
        try {
            config.load();
            ADD_FAILURE() << "no error for " << kind;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message) << kind;
        }
    }
}
