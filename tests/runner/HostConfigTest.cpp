/*
 * Tests the host's ini reader and writer through the runner's public functions. parse_host_config
 * turns text into a HostConfig with typed fields for the keys the runner acts on, plus a values
 * map holding the known keys as text, and throws ConfigError naming the file and line otherwise.
 * load_host_config and save_host_config add file access, and ScopedWorkDir gives each of those
 * tests its own directory. The parameterised suite checks only a prefix and a substring of each
 * error message, so wording around them may change.
 */
#include <gtest/gtest.h>

#include <runner/HostConfig.h>

#include "support/Reproducers.h"
#include "support/TempDir.h"

namespace {

using runner::ConfigError;
using runner::HostConfig;
using runner::MapIteration;
using runner::RaceChoice;

// Returns the ConfigError message for text, or an empty string when parsing succeeds; any other
// exception type propagates and fails the calling test. The file name passed here is the prefix
// every HostConfigError case expects.
std::string config_error(const std::string& text) {
    try {
        runner::parse_host_config(text, "bwapi-data/bwapi.ini");
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "";
}

// The key list runs in section order, from ai to log_path, and host_config_section maps numbered
// keys such as enemy_race_7 to their section.
TEST(HostConfig, KnowsTheThirtyThreeKeysInTheirSections) {
    const auto& keys = runner::host_config_keys();
    ASSERT_EQ(keys.size(), 33u);
    EXPECT_EQ(keys.front(), "ai");
    EXPECT_EQ(keys.back(), "log_path");
    EXPECT_EQ(runner::host_config_section("enemy_race_7"), "auto_menu");
    EXPECT_EQ(runner::host_config_section("screenshots"), "starcraft");
}

// One text exercises the tolerant syntax: CRLF and LF endings, a leading comment, blank lines, and
// spaces around '=' that are trimmed while inner ones stay ("a b"). A value containing '=' splits
// only at the first one, and a key with no '=' is stored as empty text. enemy_race fills
// enemy_races[0] and enemy_race_2 fills [1].
TEST(HostConfig, ReadsWhatTheRunnerActsOn) {
    HostConfig config = runner::parse_host_config("; a comment\r\n"
                                                  "[ai]\r\n"
                                                  "ai = bwapi-data/AI/libOmbrafel.so\r\n"
                                                  "\n"
                                                  "[auto_menu]\n"
                                                  "auto_menu=SINGLE_PLAYER\n"
                                                  "map =  maps/a b.map \n"
                                                  "mapiteration = RANDOM\n"
                                                  "race = Zerg\n"
                                                  "enemy_count = 2\n"
                                                  "enemy_race = Protoss\n"
                                                  "enemy_race_2 = random\n"
                                                  "save_replay = replays/x=%MAP%.rep\n"
                                                  "sound\n",
                                                  "bwapi-data/bwapi.ini");
    EXPECT_EQ(config.ai, "bwapi-data/AI/libOmbrafel.so");
    EXPECT_TRUE(config.auto_menu);
    EXPECT_EQ(config.map, "maps/a b.map");
    EXPECT_EQ(config.map_iteration, MapIteration::Random);
    EXPECT_EQ(config.race, RaceChoice::Zerg);
    EXPECT_EQ(config.enemy_count, 2);
    EXPECT_EQ(config.enemy_races[0], RaceChoice::Protoss);
    EXPECT_EQ(config.enemy_races[1], RaceChoice::Random);
    EXPECT_EQ(config.save_replay, "replays/x=%MAP%.rep");
    // values holds every known key, those absent from the text included, so its size equals the
    // full key count.
    EXPECT_EQ(config.values.at("sound"), "");
    EXPECT_EQ(config.values.size(), 33u);
}

TEST(HostConfig, AnEmptyFileMeansOneGameWithDefaults) {
    // With nothing set, auto_menu is off, maps go in sequence, race stays Default and one enemy is
    // assumed.
    HostConfig config = runner::parse_host_config("", "bwapi-data/bwapi.ini");
    EXPECT_FALSE(config.auto_menu);
    EXPECT_EQ(config.map_iteration, MapIteration::Sequence);
    EXPECT_EQ(config.race, RaceChoice::Default);
    EXPECT_EQ(config.enemy_count, 1);
}

// The plug-ins' reader keeps these as text too; the host must not refuse what they accept.
TEST(HostConfig, KeysTheRunnerDoesNotActOnKeepTheirTextUnchecked) {
    // Neither value would pass as a number or an on/off switch, yet parsing succeeds and keeps
    // both verbatim.
    HostConfig config = runner::parse_host_config("width = abc\nholiday = maybe\n", "bwapi-data/bwapi.ini");
    EXPECT_EQ(config.values.at("width"), "abc");
    EXPECT_EQ(config.values.at("holiday"), "maybe");
}

struct BadConfig {
    std::string text;
    std::string expected; // part of the message, after the file name
};

class HostConfigError : public testing::TestWithParam<BadConfig> {};

// rfind at position 0 is a prefix test: the message must begin with the file name and a colon.
TEST_P(HostConfigError, NamesTheFileAndLine) {
    std::string message = config_error(GetParam().text);
    EXPECT_EQ(message.rfind("bwapi-data/bwapi.ini:", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    HostConfig, HostConfigError,
    testing::Values(
        BadConfig{"[ai]\nai = x\nspeed = 3\n", ":3: unknown key \"speed\""},
        BadConfig{"Map = x\n", ":1: unknown key \"Map\""},
        BadConfig{"  ;not a comment\n", ":1: unknown key \";not a comment\""},
        BadConfig{"auto_menu = ON\n", ":1: bad value \"ON\" for key auto_menu"},
        BadConfig{"\n\nmapiteration = SHUFFLE\n", ":3: bad value \"SHUFFLE\" for key mapiteration"},
        BadConfig{"race = Human\n", ":1: bad value \"Human\" for key race"},
        BadConfig{"enemy_race = Default\n", "bad value \"Default\" for key enemy_race"},
        BadConfig{"enemy_count = 8\n", ":1: bad value \"8\" for key enemy_count"},
        BadConfig{testsupport::reproducer("host_ini", "enemy-count-of-20-digits"),
                  ":13: bad value \"99999999999999999999\" for key enemy_count (expected a number "
                  "from 1 to 7)"}));

TEST(HostConfig, AMissingFileIsAnError) {
    // The fresh directory is empty, so the relative path does not resolve and loading throws
    // ConfigError.
    testsupport::ScopedWorkDir dir;
    EXPECT_THROW(runner::load_host_config("bwapi-data/bwapi.ini"), ConfigError);
}

// Saving writes every known key in section order, empty where the map gives no value, and the file
// loads back. Only the written file may remain in the directory, and saving an unknown key throws.
TEST(HostConfig, SavedFilesReadBackAndHoldEveryKey) {
    testsupport::ScopedWorkDir dir;
    runner::save_host_config("bwapi.ini", {{"map", "maps/x.map"}, {"auto_menu", "OFF"}});
    std::string text = dir.read("bwapi.ini");
    EXPECT_EQ(text.rfind("[ai]\nai = \nai_dbg = \ntournament = \n[auto_menu]\nauto_menu = OFF\n", 0), 0u)
        << text;
    HostConfig config = runner::load_host_config("bwapi.ini");
    EXPECT_EQ(config.map, "maps/x.map");
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"bwapi.ini"}) << "no temporary file is left";
    EXPECT_THROW(runner::save_host_config("bwapi.ini", {{"speed", "1"}}), ConfigError);
}

} // namespace
