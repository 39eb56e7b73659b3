/*
 * Checks the text map format read by parse_map and load_map_file: header directives, with '#'
 * comments allowed, followed by a terrain grid of one character per tile. Good input gives a Map
 * with its name, size, starts, resources, terrain queries and a content hash. Any malformed input
 * instead throws MapError, whose message starts with file:line:column and states what was expected
 * there. load_map_file also refuses a missing file, a file that is not regular, or one larger than
 * max_map_file_bytes.
 */
#include <sim/Map.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "SimTestSupport.h"
#include "support/Reproducers.h"
#include "support/TempDir.h"

namespace {

using sim::MapError;
using sim::parse_map;

// Holds a full comment line, a comment after values and each terrain character, so one parse
// covers every kind of line.
const char* good_map = "# a comment\n"
                       "name Little Ford\n"
                       "size 8 4\n"
                       "start 0 0\n"
                       "mineral 6 0 700\n"
                       "geyser 4 2 3000 # after the values\n"
                       "terrain\n"
                       "....,,..\n"
                       "oo//##~~\n"
                       "OO%%....\n"
                       "........\n";

TEST(MapTest, ReadsHeaderTerrainAndResources) {
    // file_name keeps only the last part of the path given.
    sim::Map m = parse_map(good_map, "maps/little.map");
    EXPECT_EQ(m.name, "Little Ford");
    EXPECT_EQ(m.file_name, "little.map");
    EXPECT_EQ(m.width, 8);
    EXPECT_EQ(m.height, 4);
    ASSERT_EQ(m.start_locations.size(), 1u);
    EXPECT_EQ(m.start_locations[0], BWAPI::TilePosition(0, 0));
    ASSERT_EQ(m.minerals.size(), 1u);
    EXPECT_EQ(m.minerals[0].tile, BWAPI::TilePosition(6, 0));
    EXPECT_EQ(m.minerals[0].amount, 700);
    ASSERT_EQ(m.geysers.size(), 1u);
    EXPECT_EQ(m.geysers[0].amount, 3000);
    // Per the checks below: '.' is buildable ground, ',' and '/' are walkable but not buildable,
    // 'o' is level 1, 'O' is level 2, and '#' and '~' are not walkable.
    EXPECT_TRUE(m.is_buildable(0, 0));
    EXPECT_TRUE(m.is_walkable(4, 0));
    EXPECT_FALSE(m.is_buildable(4, 0));
    EXPECT_EQ(m.level(0, 1), 1);
    EXPECT_TRUE(m.is_walkable(2, 1));
    EXPECT_FALSE(m.is_buildable(2, 1));
    EXPECT_FALSE(m.is_walkable(4, 1));
    EXPECT_EQ(m.level(0, 2), 2);
    EXPECT_FALSE(m.is_walkable(6, 1));
    EXPECT_TRUE(m.is_walkable(4, 2));
    // A coordinate off the map reads as not walkable rather than failing.
    EXPECT_FALSE(m.is_walkable(-1, 0));
    EXPECT_FALSE(m.inside(8, 0));
}

TEST(MapTest, ContentHashFollowsTheContents) {
    sim::Map a = parse_map(good_map, "a.map");
    sim::Map b = parse_map(good_map, "b.map");
    // The hash ignores the file name, has 16 characters, and changes when one mineral amount
    // changes from 700 to 701.
    EXPECT_EQ(a.content_hash(), b.content_hash());
    EXPECT_EQ(a.content_hash().size(), 16u);
    std::string changed = good_map;
    changed.replace(changed.find("700"), 3, "701");
    EXPECT_NE(parse_map(changed, "a.map").content_hash(), a.content_hash());
}

struct BadMap {
    const char* text;
    const char* message;
};

class MalformedMapTest : public ::testing::TestWithParam<BadMap> {};

// Every bad text must throw, and its message must match exactly, position included.
TEST_P(MalformedMapTest, NamesFileLineColumnAndWhatWasExpected) {
    try {
        parse_map(GetParam().text, "bad.map");
        FAIL() << "accepted a malformed map";
    } catch (const MapError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Columns count from 1: in "size x 1", 'x' is column 6, and for "size 2" the missing height is
// reported at column 7, the end of the line. Footprint checks report the column of the x value, as
// in "mineral 3 0 5" at column 9, whose field would run past a 4-wide map.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMistake, MalformedMapTest,
    ::testing::Values(
        BadMap{"name A\nsize 2 1\nterrian\n..\n",
               "bad.map:3:1: expected a directive (name, size, start, mineral, geyser or terrain)"},
        BadMap{"name A\nsize x 1\nterrain\n..\n", "bad.map:2:6: expected a width in tiles between 1 and 256"},
        BadMap{"name A\nsize 2 300\nterrain\n..\n",
               "bad.map:2:8: expected a height in tiles between 1 and 256"},
        BadMap{"name A\nsize 2\nterrain\n..\n", "bad.map:2:7: expected a height in tiles between 1 and 256"},
        BadMap{"name A\nsize 2 1 7\nterrain\n..\n", "bad.map:2:10: expected the end of the line"},
        BadMap{"name\nsize 2 1\nterrain\n..\n", "bad.map:1:5: expected a map name after 'name'"},
        BadMap{"name A\nname B\n", "bad.map:2:1: expected only one 'name' line"},
        BadMap{"name A\nsize 2 1\nsize 2 1\n", "bad.map:3:1: expected only one 'size' line"},
        BadMap{"name A\nmineral 0 0 5\n", "bad.map:2:1: expected a 'size' line before 'mineral'"},
        BadMap{"name A\nsize 4 1\nmineral 3 0 5\nterrain\n....\n",
               "bad.map:3:9: expected a tile x that keeps a mineral field on the map"},
        BadMap{"name A\nsize 4 4\nstart 0 2\nterrain\n....\n....\n....\n....\n",
               "bad.map:3:9: expected a tile y that keeps a start depot on the map"},
        BadMap{"name A\nsize 4 1\nmineral 0 0 0\nterrain\n....\n",
               "bad.map:3:13: expected a positive amount of at most 65535"},
        BadMap{"name A\nsize 4 2\ngeyser 0 0\nterrain\n....\n....\n",
               "bad.map:3:11: expected a positive amount of at most 65535"},
        BadMap{"name A\nsize 4 1\nmineral 0 0 1000000000\nterrain\n....\n",
               "bad.map:3:13: expected a positive amount of at most 65535"},
        BadMap{"name A\nsize 4 2\ngeyser 0 0 65536\nterrain\n....\n....\n",
               "bad.map:3:12: expected a positive amount of at most 65535"},
        BadMap{"name A\nsize 4 1\nmineral 0 0 99999999999999999999\nterrain\n....\n",
               "bad.map:3:13: expected a positive amount of at most 65535"},
        BadMap{"size 2 1\nterrain\n..\n", "bad.map:2:1: expected a 'name' line before 'terrain'"},
        BadMap{"name A\nterrain\n..\n", "bad.map:2:1: expected a 'size' line before 'terrain'"},
        BadMap{"name A\nsize 2 1\n", "bad.map:3:1: expected a 'terrain' section"},
        BadMap{"name A\nsize 3 2\nterrain\n...\n.x.\n",
               "bad.map:5:2: expected a terrain character (one of . , o / O % # ~)"},
        BadMap{"name A\nsize 3 2\nterrain\n...\n..\n",
               "bad.map:5:3: expected 3 terrain characters in the row"},
        BadMap{"name A\nsize 3 2\nterrain\n...\n....\n",
               "bad.map:5:4: expected the end of the row after 3 characters"},
        BadMap{"name A\nsize 3 3\nterrain\n...\n", "bad.map:5:1: expected 3 terrain rows, found 1"},
        BadMap{"name A\nsize 2 1\nterrain\n..\nstart 0 0\n",
               "bad.map:5:1: expected the end of the file after the terrain rows"},
        BadMap{"name A\nsize 4 1\nmineral 0 0 5\nterrain\n.#..\n",
               "bad.map:3:9: expected walkable ground under a mineral field"},
        BadMap{"name A\nsize 4 1\nmineral 0 0 5\nmineral 1 0 5\nterrain\n....\n",
               "bad.map:4:9: expected a footprint of a mineral field clear of other resources"},
        BadMap{
            "name A\nsize 8 3\nstart 0 0\nstart 0 0\nterrain\n........\n........\n........\n",
            "bad.map:4:7: expected a footprint of a start depot clear of resources and other start depots"},
        BadMap{
            "name A\nsize 8 3\nstart 0 0\nstart 3 0\nterrain\n........\n........\n........\n",
            "bad.map:4:7: expected a footprint of a start depot clear of resources and other start depots"},
        BadMap{
            "name A\nsize 8 3\nmineral 2 1 5\nstart 0 0\nterrain\n........\n........\n........\n",
            "bad.map:4:7: expected a footprint of a start depot clear of resources and other start depots"},
        BadMap{"name A\nsize 8 3\nstart 0 0\ngeyser 3 1 5\nterrain\n........\n........\n........\n",
               "bad.map:4:8: expected a footprint of a geyser clear of start depots"}));

// The crafted maps kept for the fuzz regressions, each with the error it gives.
TEST(MapTest, CraftedMapsGiveAnErrorNamingTheFileLineAndColumn) {
    // Stored crafted maps, each read under the name x.map so that the expected messages carry that
    // prefix.
    const std::pair<std::string, std::string> cases[] = {
        {"depot-on-a-mineral-field",
         "x.map:4:7: expected a footprint of a start depot clear of resources and other start depots"},
        {"two-depots-on-one-tile",
         "x.map:4:7: expected a footprint of a start depot clear of resources and other start depots"},
        {"mineral-of-1e9", "x.map:3:13: expected a positive amount of at most 65535"},
        {"mineral-of-20-digits", "x.map:3:13: expected a positive amount of at most 65535"},
        {"geyser-of-65536", "x.map:3:12: expected a positive amount of at most 65535"},
    };
    // If nothing throws, message stays empty and the comparison fails, naming the case.
    for (const auto& [name, expected] : cases) {
        std::string message;
        try {
            parse_map(testsupport::reproducer("map", name), "x.map");
        } catch (const MapError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, expected) << name;
    }
}

TEST(MapTest, MissingFileIsAMapError) {
    // A file that cannot be opened is reported as a MapError like any other map mistake.
    EXPECT_THROW(sim::load_map_file("/nonexistent/none.map"), MapError);
}

// A map is a regular file of a sane size: a device or a pipe named as a map would be read for
// ever or never answer, a huge file would take the machine's memory.
TEST(MapTest, WhatIsNoRegularFileOfASaneSizeIsRefusedUnread) {
    // Relative names such as pipe.map are made inside the scoped work directory.
    testsupport::ScopedWorkDir dir;
    ASSERT_EQ(::mkfifo("pipe.map", 0600), 0);
    dir.write("huge.map", "name A\n");
    // Resizing to one byte over the limit grows the file without writing its content; the expected
    // message states both sizes.
    std::filesystem::resize_file("huge.map", sim::max_map_file_bytes + 1); // sparse
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero:0:0: expected a readable map file, but it is not a regular file"},
        {"pipe.map", "pipe.map:0:0: expected a readable map file, but it is not a regular file"},
        {"huge.map", "huge.map:0:0: expected a readable map file, but it holds 8388609 bytes, more than the "
                     "8388608 allowed"},
        {"none.map", "none.map:0:0: expected a readable map file, but it does not exist"},
    };
    for (const auto& [path, message] : cases) {
        try {
            sim::load_map_file(path);
            ADD_FAILURE() << "accepted " << path;
        } catch (const MapError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(MapTest, LoadsFileWithItsPath) {
    sim::Map m = sim::load_map_file(simtest::map_path("test/wall.map"));
    // path keeps the string exactly as given, while file_name is its last part.
    EXPECT_EQ(m.path, simtest::map_path("test/wall.map"));
    EXPECT_EQ(m.file_name, "wall.map");
    EXPECT_EQ(m.name, "Test Wall");
}

TEST(MapTest, AcceptsWindowsLineEnds) {
    // The carriage returns are dropped, so the name is "A" and the size line still parses.
    sim::Map m = parse_map("name A\r\nsize 2 1\r\nterrain\r\n..\r\n", "crlf.map");
    EXPECT_EQ(m.name, "A");
    EXPECT_EQ(m.width, 2);
}

} // namespace
