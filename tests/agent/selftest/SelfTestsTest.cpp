/*
 * Runs the agent's built-in self tests in a scoped work directory with a logs folder, and reads
 * back the agent log. It checks that the expected messages appear in order, that test.ini gets a
 * trimmed copy of bwapi.ini, and that bwapi.ini itself is left untouched. An unknown key must stop
 * the run after logging it, and a missing bwapi.ini must still yield a test.ini.
 */
#include "selftest/SelfTests.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogLines.h"
#include "support/TempDir.h"

using namespace vorn;
using testsupport::agent_log_messages;
using testsupport::ScopedWorkDir;

namespace {

// Returns the same directory so that a file can be written to it in the same expression.
ScopedWorkDir& game_folder(ScopedWorkDir& dir) {
    dir.make_dirs("bwapi-data/logs");
    return dir;
}

} // namespace

TEST(SelfTests, LogWhatTheyProduceInOrder) {
    ScopedWorkDir dir;
    // The map value is padded with spaces and the lines end in CRLF. The written copy must hold it
    // trimmed and ending in a plain newline.
    game_folder(dir).write("bwapi-data/bwapi.ini", "[auto_menu]\r\nmap =  maps/two.map \r\n");
    run_self_tests();
    const std::vector<std::string> expected = {
        "Testing dependencies",
        "Results:",
        "Protoss Templar Archives",
        "Protoss Citadel of Adun",
        "Protoss Cybernetics Core",
        "Protoss Gateway",
        "Protoss Nexus",
        "Done",
        "testing strings",
        "'hello world'",
        "''",
        "''",
        "... done",
        "testing strings 2",
        "'key '  ' value'",
        "'key value'  ''",
        "''  ''",
        "... done",
        "reading ini",
        "writing ini",
        "... done",
        "Path: c:\\foo\\bar, File: baz.bat",
        "Path: c:\\foo, File: bar",
        "Path: c:\\foo\\bar, File: ",
        "Path: , File: foo.bar",
        "File: 'foo.bar', ext: 'baz'",
        "File: 'foobar', ext: ''",
    };
    EXPECT_EQ(agent_log_messages(dir), expected);
    std::string written = dir.read("bwapi-data/test.ini");
    EXPECT_NE(written.find("\nmap = maps/two.map\n"), std::string::npos) << written;
    // The source ini must stay byte for byte as it was written.
    EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "[auto_menu]\r\nmap =  maps/two.map \r\n");
}

TEST(SelfTests, UnknownIniKeyIsLoggedAndStopsTheRun) {
    ScopedWorkDir dir;
    game_folder(dir).write("bwapi-data/bwapi.ini", "speed = 3\n");
    // The key is logged right after "reading ini" and the run throws before any test.ini is
    // written.
    EXPECT_THROW(run_self_tests(), std::runtime_error);
    std::vector<std::string> messages = agent_log_messages(dir);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2], "reading ini");
    EXPECT_EQ(messages.back(), "unknown key in bwapi.ini [speed]");
    EXPECT_FALSE(dir.exists("bwapi-data/test.ini"));
}

TEST(SelfTests, MissingIniGivesAFileOfEmptyValues) {
    ScopedWorkDir dir;
    game_folder(dir);
    // With no bwapi.ini at all, test_ini still writes a file, and it opens with an [ai] section
    // whose ai value is empty.
    test_ini();
    std::string written = dir.read("bwapi-data/test.ini");
    EXPECT_EQ(written.rfind("[ai]\nai = \n", 0), 0u) << written;
}
