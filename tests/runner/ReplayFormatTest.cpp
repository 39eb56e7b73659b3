/*
 * Tests the runner's replay text format. format_replay and write_replay turn a Replay into
 * versioned, line-based text, parse_replay and read_replay turn it back, and each rejected input
 * raises ReplayError with a message starting with the file name. sample_replay builds one replay
 * with three kinds of command and expect_same compares replays field by field. The corruption
 * suite edits the sample's text in one way per case, and read_replay refuses files that are not
 * regular or exceed max_replay_bytes.
 */
#include <gtest/gtest.h>

#include <runner/Replay.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "support/Reproducers.h"
#include "support/TempDir.h"

namespace {

using runner::Replay;
using runner::ReplayError;

// The map name holds a space, the build command has a negative y, and the Leave command uses unit
// -1 at frame 1200, equal to end_frame, which is accepted where 1300 is not. Fields left unset
// keep sim::Command's defaults, so target_unit is written as -1.
Replay sample_replay() {
    Replay replay;
    replay.map_file = "maps/with space.map";
    replay.map_hash = "00000000deadbeef";
    replay.seed = 7;
    replay.frame_limit = 5000;
    replay.players = {{"Ombrafel", BWAPI::Races::Protoss}, {"The Computer", BWAPI::Races::Zerg}};
    replay.end_frame = 1200;
    replay.winner = 1;
    replay.state_hash = 0x0123456789abcdefULL;
    sim::Command train;
    train.frame = 0;
    train.player = 0;
    train.unit = 4;
    train.kind = sim::CommandKind::Train;
    train.type = 64;
    sim::Command build;
    build.frame = 17;
    build.player = 1;
    build.unit = 9;
    build.kind = sim::CommandKind::Build;
    build.x = 30;
    build.y = -2;
    build.type = 156;
    sim::Command leave;
    leave.frame = 1200;
    leave.player = 0;
    leave.unit = -1;
    leave.kind = sim::CommandKind::Leave;
    replay.commands = {train, build, leave};
    return replay;
}

// Commands are compared through std::tie so one failure shows the whole tuple. The ASSERTs on
// sizes return from this helper before indexing past the shorter vector.
void expect_same(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.map_file, b.map_file);
    EXPECT_EQ(a.map_hash, b.map_hash);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.frame_limit, b.frame_limit);
    ASSERT_EQ(a.players.size(), b.players.size());
    for (std::size_t i = 0; i < a.players.size(); ++i) {
        EXPECT_EQ(a.players[i].name, b.players[i].name);
        EXPECT_EQ(a.players[i].race, b.players[i].race);
    }
    EXPECT_EQ(a.end_frame, b.end_frame);
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_EQ(a.state_hash, b.state_hash);
    ASSERT_EQ(a.commands.size(), b.commands.size());
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const sim::Command& x = a.commands[i];
        const sim::Command& y = b.commands[i];
        EXPECT_EQ(std::tie(x.frame, x.player, x.unit, x.kind, x.target_unit, x.x, x.y, x.type),
                  std::tie(y.frame, y.player, y.unit, y.kind, y.target_unit, y.x, y.y, y.type));
    }
}

// Player lines put the index and race before the name, so names may contain spaces. Command lines
// follow the order frame, player, unit, kind, target, x, y, type, and the write must leave no
// temporary file.
TEST(ReplayFormat, WritesAVersionedTextThatReadsBack) {
    testsupport::ScopedWorkDir dir;
    Replay replay = sample_replay();
    runner::write_replay("game.rep", replay);
    std::string text = dir.read("game.rep");
    EXPECT_EQ(text.rfind("ombrafel-replay 1\nmap maps/with space.map\n", 0), 0u) << text;
    EXPECT_NE(text.find("player 1 Zerg The Computer\n"), std::string::npos) << text;
    EXPECT_NE(text.find("17 1 9 Build -1 30 -2 156\n"), std::string::npos) << text;
    expect_same(runner::read_replay("game.rep"), replay);
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"game.rep"}) << "no temporary file is left";
}

// Replaces only the first occurrence and returns the text unchanged when from is absent.
std::string replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// name becomes the test-name suffix through the generator at the end of the instantiation. The
// captureless lambdas convert to the corrupt function pointer.
struct Corruption {
    std::string name;
    std::string (*corrupt)(const std::string&);
    std::string expected;
};

class CorruptReplay : public testing::TestWithParam<Corruption> {};

TEST_P(CorruptReplay, IsAnErrorNamingTheFile) {
    // The sample is formatted in memory, edited and parsed under a made-up path, so nothing
    // touches the disk.
    std::string text = GetParam().corrupt(runner::format_replay(sample_replay()));
    std::string message;
    try {
        runner::parse_replay(text, "replays/bad.rep");
    } catch (const ReplayError& e) {
        message = e.what();
    }
    EXPECT_EQ(message.rfind("replays/bad.rep", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

// The truncations cut at text positions: ending before "17 1 9" drops the build line and all after
// it, giving "truncated", while +4 keeps "17 1", a line with too few fields. Frames are checked
// against end_frame and the previous command, so 20 before 17 is out of range. A doubled space
// makes the seed field " +7", showing that one space separates fields and no sign is taken. Unit
// -1 is refused for Train though Leave uses it.
INSTANTIATE_TEST_SUITE_P(
    ReplayFormat, CorruptReplay,
    testing::Values(
        Corruption{"NotAReplay", [](const std::string&) { return std::string("PK\x03\x04 zip data"); },
                   ":1: expected \"ombrafel-replay\""},
        Corruption{"Empty", [](const std::string&) { return std::string(); }, "truncated"},
        Corruption{"NewerVersion",
                   [](const std::string& t) { return replace(t, "ombrafel-replay 1", "ombrafel-replay 2"); },
                   "version 2 is not supported"},
        Corruption{"CutInTheCommands", [](const std::string& t) { return t.substr(0, t.find("17 1 9")); },
                   "truncated"},
        Corruption{"CutInALine", [](const std::string& t) { return t.substr(0, t.find("17 1 9") + 4); },
                   "a command has 8 fields"},
        Corruption{"NoEnd", [](const std::string& t) { return t.substr(0, t.rfind("end")); }, "truncated"},
        Corruption{"TextAfterTheEnd", [](const std::string& t) { return t + "more\n"; }, "after \"end\""},
        Corruption{"BadNumber", [](const std::string& t) { return replace(t, "seed 7", "seed seven"); },
                   "\"seven\" is not a number"},
        Corruption{"WinnerOutOfRange",
                   [](const std::string& t) { return replace(t, "winner 1", "winner 2"); }, "out of range"},
        Corruption{"UnknownRace",
                   [](const std::string& t) { return replace(t, "player 0 Protoss", "player 0 Elf"); },
                   "unknown race \"Elf\""},
        Corruption{"UnknownCommand", [](const std::string& t) { return replace(t, " Build ", " Dance "); },
                   "unknown command kind \"Dance\""},
        Corruption{"CommandAfterTheEnd",
                   [](const std::string& t) { return replace(t, "17 1 9", "1300 1 9"); }, "out of range"},
        Corruption{"CommandsOutOfOrder",
                   [](const std::string& t) { return replace(t, "0 0 4 Train", "20 0 4 Train"); },
                   "out of range"},
        Corruption{"SignAndBlankBeforeANumber",
                   [](const std::string& t) { return replace(t, "seed 7", "seed  +7"); },
                   "\" +7\" is not a number"},
        Corruption{"UnitIdFarOutOfRange",
                   [](const std::string& t) { return replace(t, "17 1 9 Build", "17 1 1073741824 Build"); },
                   "1073741824 is out of range 0..1048575"},
        Corruption{"NoUnitForATrainCommand",
                   [](const std::string& t) { return replace(t, "0 0 4 Train", "0 0 -1 Train"); },
                   "out of range 0..1048575"},
        Corruption{"TargetFarOutOfRange",
                   [](const std::string& t) { return replace(t, "9 Build -1", "9 Build 1048576"); },
                   "1048576 is out of range -1..1048575"},
        Corruption{"UnitTypeOutOfRange",
                   [](const std::string& t) { return replace(t, "-2 156", "-2 65536"); },
                   "65536 is out of range 0..233"}),
    [](const testing::TestParamInfo<Corruption>& info) { return info.param.name; });

// The crafted replays kept for the fuzz regressions, each with what the reader says of it ("" for
// a replay it reads: what is wrong with those shows when it is played).
TEST(ReplayFormat, CraftedReplaysGiveAnErrorNamingTheFileAndLine) {
    // Overlong numbers are reported by their full digits against a range rather than wrapping, and
    // each message carries the line number. A file claiming a huge command count fails at its
    // first short command line.
    const std::pair<std::string, std::string> cases[] = {
        {"seed-with-sign", "x.rep:4: \" +1\" is not a number"},
        {"seed-of-19-digits", "x.rep:4: 9999999999999999999 is out of range 0..4611686018427387904"},
        {"type-id-65536", "x.rep:13: 65536 is out of range 0..233"},
        {"unit-id-of-2e30", "x.rep:13: 1073741824 is out of range 0..1048575"},
        {"position-of-40-digits",
         "x.rep:14: 1000000000000000000000000000000000000000 is out of range -1073741824..1073741824"},
        {"a-trillion-commands", "x.rep:19: a command has 8 fields: frame player unit kind target x y type"},
        {"end-frame-of-2e30", ""},
        {"map-dev-zero", ""},
    };
    // A reproducer that parses leaves message empty, matching the "" entries.
    for (const auto& [name, expected] : cases) {
        std::string message;
        try {
            runner::parse_replay(testsupport::reproducer("replay", name), "x.rep");
        } catch (const ReplayError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, expected) << name;
    }
    // That reproducer is accepted, and its end frame reads back as 1 << 30.
    EXPECT_EQ(runner::parse_replay(testsupport::reproducer("replay", "end-frame-of-2e30"), "x.rep").end_frame,
              1 << 30);
}

// Only regular files of at most 64 MB are read: a device or a pipe would be read for ever or
// never answer.
TEST(ReplayFormat, WhatIsNoRegularFileOfASaneSizeIsRefusedUnread) {
    testsupport::ScopedWorkDir dir;
    ASSERT_EQ(::mkfifo("pipe.rep", 0600), 0);
    dir.write("huge.rep", "ombrafel-replay 1\n");
    std::filesystem::resize_file("huge.rep", runner::max_replay_bytes + 1); // sparse
    // Each message is the path, a colon and the reason, with no line number. A missing path is
    // reported as not existing, and the oversized file's message gives its size and the limit in
    // bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {"pipe.rep", "pipe.rep: is not a regular file"},
        {"huge.rep", "huge.rep: holds 67108865 bytes, more than the 67108864 allowed"},
        {"replays/none.rep", "replays/none.rep: does not exist"},
    };
    for (const auto& [path, expected] : cases) {
        std::string message;
        try {
            runner::read_replay(path);
        } catch (const ReplayError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, expected) << path;
    }
}

} // namespace
