// Pins the archive layout of every trace type with a hand-written archive: the order of the
// fields is the file format that readers of trace files depend on.
#include "trace/Trace.h"

#include <sstream>
#include <string>

#include <boost/archive/basic_archive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>

namespace {

using vorn::BuildingTrace;
using vorn::PlayerTrace;
using vorn::Trace;
using vorn::UnitTrace;
using vorn::UpgradeTrace;

std::string header() {
    return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION()) + " ";
}

// Every class gets "0 0" (not tracked, version 0) before its first object only; a collection is
// its count followed by the item version 0.
const std::string fixture_body =
    "0 0 "                                   // Trace
    "0 0 11 Twin Rivers 2 900 "              // GameTrace: map_name player_count replay_frames
    "0 0 2 0 "                               // vector<PlayerTrace>: 2 players
    "0 0 0 2 7 Protoss 3 Ann 5 6 "           // PlayerTrace: id race_id race_name name start_x start_y
    "0 0 1 0 "                               //   vector<PlayerFrame>: 1 frame
    "0 0 1 50 0 8 18 "                       //   PlayerFrame: frame minerals gas supply_used supply_total
    "1 1 6 Terran 2 Bo 40 41 "               // PlayerTrace, second object: no class information
    "0 0 "                                   //   no frames
    "0 0 1 0 "                               // vector<UnitTrace>: 1 unit
    "0 0 7 65 14 Protoss Zealot 10 -1 0 "    // UnitTrace: id type_id type_name created destroyed owner
    "0 0 1 0 "                               //   vector<UnitFrame>: 1 frame
    "0 0 10 1 100 60 320 480 9 "             //   UnitFrame: frame constructed hp shields x y target
    "0 0 1 0 "                               // vector<BuildingTrace>: 1 building
    "0 0 3 160 15 Protoss Gateway 1 20 300 " // BuildingTrace: id type_id type_name owner created destroyed
    "0 0 2 0 "                               //   vector<BuildingFrame>: 2 frames
    "0 0 20 0 50 1 "                         //   BuildingFrame: frame state, twice
    "0 0 1 0 "                               // vector<UpgradeTrace>: 1 upgrade
    "0 0 13 22 Protoss Ground Weapons 0 30 -1 1 " // UpgradeTrace: type_id name player started finished level
    "3 Ann";                                      // winner

Trace fixture_trace() {
    Trace trace;
    trace.game.map_name = "Twin Rivers";
    trace.game.player_count = 2;
    trace.game.replay_frames = 900;

    PlayerTrace ann;
    ann.id = 0;
    ann.race_id = 2;
    ann.race_name = "Protoss";
    ann.name = "Ann";
    ann.start_x = 5;
    ann.start_y = 6;
    ann.frames.push_back({1, 50, 0, 8, 18});
    PlayerTrace bo;
    bo.id = 1;
    bo.race_id = 1;
    bo.race_name = "Terran";
    bo.name = "Bo";
    bo.start_x = 40;
    bo.start_y = 41;
    trace.players = {ann, bo};

    UnitTrace zealot;
    zealot.id = 7;
    zealot.type_id = 65;
    zealot.type_name = "Protoss Zealot";
    zealot.created = 10;
    zealot.destroyed = -1;
    zealot.owner = 0;
    zealot.frames.push_back({10, 1, 100, 60, 320, 480, 9});
    trace.units = {zealot};

    BuildingTrace gateway;
    gateway.id = 3;
    gateway.type_id = 160;
    gateway.type_name = "Protoss Gateway";
    gateway.owner = 1;
    gateway.created = 20;
    gateway.destroyed = 300;
    gateway.frames = {{20, 0}, {50, 1}};
    trace.buildings = {gateway};

    UpgradeTrace weapons;
    weapons.type_id = 13;
    weapons.name = "Protoss Ground Weapons";
    weapons.player = 0;
    weapons.started = 30;
    weapons.finished = -1;
    weapons.level = 1;
    trace.upgrades = {weapons};

    trace.winner = "Ann";
    return trace;
}

TEST(TraceArchive, WritesEveryTypeInItsFieldOrder) {
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        const Trace trace = fixture_trace();
        archive << trace;
    }
    EXPECT_EQ(out.str(), header() + fixture_body + "\n");
}

TEST(TraceArchive, ReadsTheHandWrittenArchiveIntoTheRightFields) {
    std::istringstream in(header() + fixture_body);
    Trace trace;
    {
        boost::archive::text_iarchive archive(in);
        archive >> trace;
    }
    EXPECT_EQ(trace.game.map_name, "Twin Rivers");
    EXPECT_EQ(trace.game.player_count, 2u);
    EXPECT_EQ(trace.game.replay_frames, 900);

    ASSERT_EQ(trace.players.size(), 2u);
    EXPECT_EQ(trace.players[0].race_id, 2);
    EXPECT_EQ(trace.players[0].race_name, "Protoss");
    EXPECT_EQ(trace.players[0].name, "Ann");
    EXPECT_EQ(trace.players[0].start_x, 5);
    EXPECT_EQ(trace.players[0].start_y, 6);
    ASSERT_EQ(trace.players[0].frames.size(), 1u);
    const PlayerTrace::PlayerFrame& economy = trace.players[0].frames[0];
    EXPECT_EQ(economy.frame, 1);
    EXPECT_EQ(economy.minerals, 50);
    EXPECT_EQ(economy.gas, 0);
    EXPECT_EQ(economy.supply_used, 8);
    EXPECT_EQ(economy.supply_total, 18);
    EXPECT_EQ(trace.players[1].name, "Bo");
    EXPECT_TRUE(trace.players[1].frames.empty());

    ASSERT_EQ(trace.units.size(), 1u);
    const UnitTrace& zealot = trace.units[0];
    EXPECT_EQ(zealot.id, 7);
    EXPECT_EQ(zealot.type_id, 65);
    EXPECT_EQ(zealot.type_name, "Protoss Zealot");
    EXPECT_EQ(zealot.created, 10);
    EXPECT_EQ(zealot.destroyed, -1);
    EXPECT_EQ(zealot.owner, 0);
    ASSERT_EQ(zealot.frames.size(), 1u);
    const UnitTrace::UnitFrame& state = zealot.frames[0];
    EXPECT_EQ(state.frame, 10);
    EXPECT_EQ(state.constructed, 1);
    EXPECT_EQ(state.hit_points, 100);
    EXPECT_EQ(state.shields, 60);
    EXPECT_EQ(state.x, 320);
    EXPECT_EQ(state.y, 480);
    EXPECT_EQ(state.target, 9);

    ASSERT_EQ(trace.buildings.size(), 1u);
    const BuildingTrace& gateway = trace.buildings[0];
    EXPECT_EQ(gateway.id, 3);
    EXPECT_EQ(gateway.type_id, 160);
    EXPECT_EQ(gateway.type_name, "Protoss Gateway");
    EXPECT_EQ(gateway.owner, 1);
    EXPECT_EQ(gateway.created, 20);
    EXPECT_EQ(gateway.destroyed, 300);
    ASSERT_EQ(gateway.frames.size(), 2u);
    EXPECT_EQ(gateway.frames[1].frame, 50);
    EXPECT_EQ(gateway.frames[1].state, 1);

    ASSERT_EQ(trace.upgrades.size(), 1u);
    const UpgradeTrace& weapons = trace.upgrades[0];
    EXPECT_EQ(weapons.type_id, 13);
    EXPECT_EQ(weapons.name, "Protoss Ground Weapons");
    EXPECT_EQ(weapons.player, 0);
    EXPECT_EQ(weapons.started, 30);
    EXPECT_EQ(weapons.finished, -1);
    EXPECT_EQ(weapons.level, 1);

    EXPECT_EQ(trace.winner, "Ann");
}

TEST(TraceArchive, EmptyTraceHasEmptyCollectionsAndGameFieldsAtZero) {
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        const Trace trace;
        archive << trace;
    }
    // An empty string is its length 0 and the blank before its (no) characters.
    EXPECT_EQ(out.str(), header() +
                             "0 0 "        // Trace
                             "0 0 0  0 0 " // GameTrace: empty map_name, player_count 0, replay_frames 0
                             "0 0 0 0 "    // no players
                             "0 0 0 0 "    // no units
                             "0 0 0 0 "    // no buildings
                             "0 0 0 0 "    // no upgrades
                             "0 \n");      // empty winner
}

} // namespace
