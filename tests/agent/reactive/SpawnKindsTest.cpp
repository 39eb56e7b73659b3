/*
 * Checks that each kind of spawn request builds its expected subtree under the root, as read from
 * the lines drawn for the tree after one frame. Army supplies every unit a request can name, far
 * from the point they are sent to, so no behaviour ends in that frame. The second test checks how
 * a build request chooses its site. With an unknown location, it searches near (20, 20) and
 * reserves the site it finds, and the move and the build both get that site. With a given
 * location, it uses that site and reserves nothing near the start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ReactiveGame.h"
#include "behaviours/BuildBehaviour.h"
#include "behaviours/MoveToBehaviour.h"

using BWAPI::Position;
using BWAPI::TilePosition;
using BWAPI::Unit;
using reactivetest::ReactiveGame;
using vorn::Message;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// Units of every kind that a request names, all standing well away from where they are sent.
struct Army {
    // Buildings stand on row 2 and the mineral field near the Nexus, while the probe, the zealots
    // and the first templar stand on row 36, far from far_point at the top right.
    explicit Army(ReactiveGame& r) {
        r.game.building(r.game.me(), Types::Protoss_Nexus, 2, 2);
        gateway = r.game.building(r.game.me(), Types::Protoss_Gateway, 10, 2);
        // One pylon gives supply for everything placed below and for any train started.
        r.game.building(r.game.me(), Types::Protoss_Pylon, 16, 2); // supply for the whole army
        fields.add(r.game.building(r.game.neutral_player(), Types::Resource_Mineral_Field, 2, 8));
        probe = r.game.unit(r.game.me(), Types::Protoss_Probe, 3, 36);
        zealots.add(r.game.unit(r.game.me(), Types::Protoss_Zealot, 5, 36));
        zealots.add(r.game.unit(r.game.me(), Types::Protoss_Zealot, 6, 36));
        templars.add(r.game.unit(r.game.me(), Types::Protoss_High_Templar, 8, 36));
        // The second templar stands apart from the first, at (14, 30).
        templars.add(r.game.unit(r.game.me(), Types::Protoss_High_Templar, 14, 30));
        r.game.game().set_resources(r.game.me(), 1000, 0);
    }
    Unit* gateway = nullptr;
    Unit* probe = nullptr;
    MyUnitGroup fields;
    MyUnitGroup zealots;
    MyUnitGroup templars;
};

// Pixel coordinates of tile (34, 4), with 32 pixels to a tile.
const Position far_point(34 * 32, 4 * 32);

} // namespace

TEST(SpawnKinds, EachKindBuildsItsBehaviourWrappedAndLabelled) {
    struct Case {
        std::function<Message(const Army&)> request;
        // Lines after the root line: the first shows the request's id, and the nodes built inside
        // it show -1 unless they carry the id themselves.
        std::vector<std::string> below_root; // the tree's lines after the root's
    };
    const std::vector<Case> cases{
        {[](const Army& a) { return reactivetest::train(7, MyUnitGroup(a.gateway), Types::Protoss_Zealot); },
         {"445 33 Train: Protoss Zealot: 7"}},
        {[](const Army& a) { return reactivetest::harvest(7, MyUnitGroup(a.probe), a.fields); },
         {"445 33 struct vorn::HarvestBehaviour: 7"}},
        {[](const Army& a) {
             // A build turns into a sequence that walks the worker to the site and then builds;
             // only the sequence reports with id 7.
             return reactivetest::build(7, Types::Protoss_Pylon, MyUnitGroup(a.probe), far_point);
         },
         {"445 33 struct vorn::Sequence: 7", "450 41 struct vorn::MoveToBehaviour: -1",
          "450 49 Build: Protoss Pylon: -1"}},
        {[](const Army& a) { return reactivetest::attack(7, a.zealots, far_point); },
         {"445 33 struct vorn::ReaverWrapper: 7", "450 41 struct vorn::Sequence: -1",
          "455 49 struct vorn::AttackMoveToBehaviour: -1", "455 57 Attack: [2, 0]: 7"}},
        {[](const Army& a) {
             Message m =
                 reactivetest::with_units(reactivetest::spawn("scoutBaseLocation", 7), MyUnitGroup(a.probe));
             m.set("position", std::vector<Position>{far_point});
             return m;
         },
         {"445 33 struct vorn::ScoutBehaviour: 7"}},
        {[](const Army& a) {
             Message m = reactivetest::spawn("expand", 7);
             // TilePosition of the pixel point, so tile (34, 4).
             m.set("location", TilePosition(far_point));
             m.set("worker", MyUnitGroup(a.probe));
             return m;
         },
         {"445 33 struct vorn::ExpandBehaviour: 7", "450 41 struct vorn::Sequence: -1",
          "455 49 struct vorn::MoveToBehaviour: -1", "455 57 Build: Protoss Nexus: -1"}},
        {[](const Army& a) { return reactivetest::move_to(-1, a.zealots, far_point); },
         {"445 33 struct vorn::AttackMoveToBehaviour: -1"}},
        {[](const Army& a) {
             return reactivetest::with_units(reactivetest::spawn("archon", -1), a.templars);
         },
         {"445 33 struct vorn::ArchonBehaviour: -1"}},
    };
    for (const Case& c : cases) {
        ReactiveGame r(40, 40);
        Army army(r);
        const Message request = c.request(army);
        // Labels each case by the kind stored in its request.
        SCOPED_TRACE(request.get_string("behaviour"));
        r.send(request);
        r.frame();
        std::vector<std::string> expected{"440 25 struct vorn::RootBehaviour: -1"};
        expected.insert(expected.end(), c.below_root.begin(), c.below_root.end());
        EXPECT_EQ(r.screen_texts(), expected);
        // After one frame every behaviour is still running, so no status has come back.
        EXPECT_TRUE(r.received.empty()) << "still running";
    }
}

TEST(SpawnKinds, ABuildWithAnUnknownLocationBuildsAtASiteReservedNearTheStart) {
    for (bool unknown : {true, false}) {
        SCOPED_TRACE(unknown ? "unknown location" : "given location");
        sim::Map map = testsupport::open_map(40, 40);
        // Two start locations; the search below is made near (20, 20).
        map.start_locations = {TilePosition(20, 20), TilePosition(36, 0)};
        ReactiveGame r(map);
        Unit* probe = r.game.unit(r.game.me(), Types::Protoss_Probe, 2, 36);
        const vorn::BuildSiteMap& sites = r.game.world().build_sites();
        // Found before the request is sent, while the site near the start is still free.
        const TilePosition near_start =
            sites.find_site_near(Types::Protoss_Pylon, sites.spacing, TilePosition(20, 20));
        // The found site lies within 4 tiles of (20, 20).
        ASSERT_LE(near_start.getDistance(TilePosition(20, 20)), 4);
        const TilePosition given(5, 5);

        r.send(reactivetest::build(7, Types::Protoss_Pylon, MyUnitGroup(probe),
                                   unknown ? BWAPI::Positions::Unknown : Position(given)));
        r.frame();
        ASSERT_EQ(r.top_level().size(), 1u);
        vorn::IBehaviour* sequence = r.top_level()[0].get();
        // The sequence's first child is the walk and its second the build.
        auto* move = dynamic_cast<vorn::MoveToBehaviour*>(sequence->children.at(0).get());
        auto* build = dynamic_cast<vorn::BuildBehaviour*>(sequence->children.at(1).get());
        ASSERT_TRUE(move && build);
        const TilePosition site = unknown ? near_start : given;
        EXPECT_EQ(build->location, Position(site));
        EXPECT_EQ(move->target, Position(site)) << "both children go to one site";
        // Once the build has searched, the site near the start is reserved and no longer fits a
        // pylon; with a given site it still fits.
        EXPECT_EQ(sites.fits_at(Types::Protoss_Pylon, near_start), !unknown) << "reserved only when searched";
    }
}
