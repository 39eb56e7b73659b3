/*
 * Tests Message's key-value store. Copies share one map, so a value set through either copy is
 * seen by both. The typed getters cast the stored value and throw on a mismatch:
 * boost::bad_any_cast for get_as, and std::bad_cast for get_string on a key never set. Each failed
 * cast is logged with its key.
 */
#include "messages/Message.h"

#include <BWAPI/Position.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"

using vorn::Message;

TEST(Message, CopiesShareOneMap) {
    Message original;
    Message copy = original;
    copy.set("n", 7);
    EXPECT_EQ(original.get_as<int>("n"), 7);
    original.set("n", 8);
    EXPECT_EQ(copy.get_as<int>("n"), 8) << "setting a key twice keeps the second value";
}

TEST(Message, GetOfAKeyNeverSetIsEmpty) {
    Message m;
    EXPECT_TRUE(m.get("missing").empty());
}

TEST(Message, TypedGettersTellSimilarTypesApart) {
    Message m;
    m.set("p", BWAPI::Position(1, 2));
    m.set("t", BWAPI::TilePosition(1, 2));
    m.set_string("s", "text");
    EXPECT_EQ(m.get_as<BWAPI::Position>("p"), BWAPI::Position(1, 2));
    EXPECT_EQ(m.get_as<BWAPI::TilePosition>("t"), BWAPI::TilePosition(1, 2));
    EXPECT_EQ(m.get_string("s"), "text");
    // A Position cannot be read as a TilePosition, even though both were built from the same two
    // numbers.
    EXPECT_THROW(m.get_as<BWAPI::TilePosition>("p"), boost::bad_any_cast);
}

TEST(Message, BadCastsAreLoggedWithTheirKeyAndThrow) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    Message m;
    m.set_string("plan", "not a number");
    EXPECT_THROW(m.get_as<int>("plan"), boost::bad_any_cast);
    EXPECT_THROW(m.get_string("never"), std::bad_cast);
    // The log must hold exactly these two lines, one per failed cast, in the order the casts were
    // made.
    EXPECT_EQ(dir.read("bwapi-data/logs/vorn.log"),
              "INFO(0): Bad cast with key plan\nINFO(0): Bad string cast with key never\n");
}
