/*
 * Tests loading and saving of the ini record of bwapi.ini settings inside scoped working folders.
 * Each test writes input text, loads it into a fresh record and usually saves it again. The saved
 * text is compared with written_layout, the one layout save produces whatever the order, sections,
 * spacing or line ends of the input. Further tests pin down how values are trimmed and split, how
 * unknown keys stop a load with a message, that a missing file is no error, and that a failed save
 * throws and leaves no temporary file.
 */
#include "config/Ini.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

using namespace vorn;
using testsupport::ScopedWorkDir;

namespace {

// The 33 keys in their written layout, each value naming its key.
const char* const written_layout = "[ai]\n"
                                   "ai = v_ai\n"
                                   "ai_dbg = v_ai_dbg\n"
                                   "tournament = v_tournament\n"
                                   "[auto_menu]\n"
                                   "auto_menu = v_auto_menu\n"
                                   "pause_dbg = v_pause_dbg\n"
                                   "lan_mode = v_lan_mode\n"
                                   "auto_restart = v_auto_restart\n"
                                   "map = v_map\n"
                                   "mapiteration = v_mapiteration\n"
                                   "race = v_race\n"
                                   "enemy_count = v_enemy_count\n"
                                   "enemy_race = v_enemy_race\n"
                                   "enemy_race_1 = v_enemy_race_1\n"
                                   "enemy_race_2 = v_enemy_race_2\n"
                                   "enemy_race_3 = v_enemy_race_3\n"
                                   "enemy_race_4 = v_enemy_race_4\n"
                                   "enemy_race_5 = v_enemy_race_5\n"
                                   "enemy_race_6 = v_enemy_race_6\n"
                                   "enemy_race_7 = v_enemy_race_7\n"
                                   "game_type = v_game_type\n"
                                   "save_replay = v_save_replay\n"
                                   "wait_for_min_players = v_wait_for_min_players\n"
                                   "wait_for_max_players = v_wait_for_max_players\n"
                                   "wait_for_time = v_wait_for_time\n"
                                   "[config]\n"
                                   "holiday = v_holiday\n"
                                   "[window]\n"
                                   "windowed = v_windowed\n"
                                   "left = v_left\n"
                                   "top = v_top\n"
                                   "width = v_width\n"
                                   "height = v_height\n"
                                   "[starcraft]\n"
                                   "sound = v_sound\n"
                                   "screenshots = v_screenshots\n"
                                   "[paths]\n"
                                   "log_path = v_log_path\n";

// Returns the message thrown when the given text is loaded as bwapi.ini, or an empty string when
// the load succeeds, so a case that should fail but loads shows up as an empty message.
std::string load_error(const std::string& text) {
    ScopedWorkDir dir;
    dir.write("bwapi.ini", text);
    ini record;
    try {
        record.load("bwapi.ini");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Ini, RoundTripKeepsAllKeysInTheWrittenLayout) {
    ScopedWorkDir dir;
    dir.write("in.ini", written_layout);
    ini record;
    record.load("in.ini");
    EXPECT_EQ(record.ai, "v_ai");
    EXPECT_EQ(record.wait_for_time, "v_wait_for_time");
    EXPECT_EQ(record.log_path, "v_log_path");
    record.save("out.ini");
    EXPECT_EQ(dir.read("out.ini"), written_layout);
    EXPECT_EQ(dir.names_in(), (std::vector<std::string>{"in.ini", "out.ini"})) << "no temporary file is left";
}

TEST(Ini, SkipsCommentsSectionsAndBlankLinesAndNormalisesTheLayout) {
    ScopedWorkDir dir;
    // Keys in the wrong sections and order, with comments, blank lines and CRLF line ends.
    std::string scrambled = "; a comment\r\n\r\n[paths]\r\nlog_path=v_log_path\r\n[window]\r\n";
    std::string layout = written_layout;
    size_t at = 0;
    std::string lines;
    // Walks written_layout one line at a time, dropping section headers and the log_path line
    // already placed under [paths] above. Each kept line gets three leading and two trailing
    // blanks, a CRLF, a blank line and a comment, and is put in front of the lines so far, so the
    // keys end up in reverse order under the [window] header.
    while ((at = layout.find('\n')) != std::string::npos) {
        std::string line = layout.substr(0, at);
        layout.erase(0, at + 1);
        // rfind from position 0 can only match at the start, so this is a starts-with test on
        // log_path.
        if (line[0] != '[' && line.rfind("log_path", 0) != 0) {
            lines = "   " + line + "  \r\n\n;x = y\n" + lines;
        }
    }
    dir.write("in.ini", scrambled + lines);
    ini record;
    record.load("in.ini");
    record.save("out.ini");
    // Matching written_layout shows that load ignored which section each key stood in, trimmed
    // blanks and carriage returns, skipped blank lines and ';' comments, and that save rebuilt the
    // sections and the order.
    EXPECT_EQ(dir.read("out.ini"), written_layout);
}

TEST(Ini, ValueRules) {
    struct Case {
        std::string line;
        std::string map;
    };
    const Case cases[] = {
        {"map = a = b", "a = b"}, // only the first '=' separates
        {"map", ""},              // a key alone sets the empty value
        {"map =  two words  ", "two words"},
        {"map = first\nmap = last", "last"}, // the last duplicate wins
        // Carriage returns end no value: what is saved reads back the same.
        {"map = x\r\r", "x"},
        {"map = x \r ", "x"},
        {"map = a\rb", "a\rb"},
    };
    for (const auto& c : cases) {
        ScopedWorkDir dir;
        dir.write("in.ini", c.line + "\n");
        ini record;
        // A non-empty value is set first, so the bare-key case shows that load writes the empty
        // value rather than leaving the field alone.
        record.map = "untouched";
        record.load("in.ini");
        EXPECT_EQ(record.map, c.map) << c.line;
        // Saving and loading again must give back the same value, including the carriage return
        // kept inside a\rb.
        record.save("again.ini");
        ini again;
        again.load("again.ini");
        EXPECT_EQ(again.map, record.map) << c.line;
    }
}

TEST(Ini, UnknownKeyStopsTheLoadAfterStoringEarlierLines) {
    ScopedWorkDir dir;
    // Keys are matched with their case, so Map is unknown; ai, above it, is stored, and race,
    // below it, is never reached.
    dir.write("in.ini", "ai = first\nMap = x\nrace = later\n");
    ini record;
    EXPECT_THROW(
        {
            try {
                record.load("in.ini");
            } catch (const std::runtime_error& e) {
                // The message names bwapi.ini whatever the loaded file was called.
                EXPECT_STREQ(e.what(), "unknown key in bwapi.ini [Map]");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(record.ai, "first");
    EXPECT_EQ(record.race, "");
}

TEST(Ini, UnknownKeyTexts) {
    // A ';' starts a comment only as the first character, so the indented line is read as a key; a
    // line of blanks is an empty key, unlike the empty lines skipped earlier; and key names keep
    // their case.
    const std::pair<std::string, std::string> cases[] = {
        {" ;comment = x\n", "unknown key in bwapi.ini [;comment]"},
        {"    \n", "unknown key in bwapi.ini []"},
        {"Auto_Menu = OFF\n", "unknown key in bwapi.ini [Auto_Menu]"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(load_error(text), message) << text;
    }
}

TEST(Ini, MissingFileLeavesTheRecordAndSaveWritesEmptyValues) {
    ScopedWorkDir dir;
    ini record;
    // A missing file is not an error: load returns without throwing and leaves the fields as they
    // were.
    record.load("missing.ini");
    record.save("out.ini");
    std::string text = dir.read("out.ini");
    EXPECT_NE(text.find("[ai]\nai = \nai_dbg = \n"), std::string::npos);
    EXPECT_NE(text.find("[paths]\nlog_path = \n"), std::string::npos);
}

TEST(Ini, SaveThatCannotWriteThrowsAndKeepsNothingBehind) {
    ScopedWorkDir dir;
    dir.write("taken/inside", "x"); // a folder where the file should go: the rename fails
    // A missing parent folder and a target that is itself a folder must both fail with the same
    // message.
    for (const std::string path : {"no-such-folder/out.ini", "taken"}) {
        ini record;
        try {
            record.save(path);
            FAIL() << "no exception for " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Could not write file in ini::save()");
        }
    }
    // Only the folder made above remains, with its file unchanged, so the failed saves removed
    // what they wrote and did not replace the folder.
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"taken"}) << "no temporary file is left";
    EXPECT_EQ(dir.read("taken/inside"), "x");
}
