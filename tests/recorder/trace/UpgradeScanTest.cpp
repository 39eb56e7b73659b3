// The recorder asks only about the upgrades that a player can research in the building types it
// has owned. That must leave the trace byte for byte as a scan of every player and upgrade type
// writes it, on a game with researches that finish, stop with their building, run in a morphed
// building, and are still running at the end.
#include "trace/TraceRecorder.h"

#include <gtest/gtest.h>

#include "ThreeRaceReplay.h"
#include "files/TraceText.h"

namespace {

using namespace BWAPI;

class UpgradeScan : public testsupport::ThreeRaceReplay {
protected:
    bool research(Unit* building, UpgradeType upgrade) {
        return order(building, sim::CommandKind::Upgrade, upgrade.getID());
    }
};

TEST_F(UpgradeScan, GivesTheSameTraceBytesAsAScanOfEveryUpgrade) {
    Player* ann = player(0); // Protoss
    Player* bo = player(1);  // Terran
    Player* cy = player(2);  // Zerg
    for (Player* p : {ann, bo, cy}) {
        game().set_resources(p, 20000, 20000);
    }
    game().spawn_building(ann, UnitTypes::Protoss_Pylon, TilePosition(30, 10));
    Unit* forge = game().spawn_building(ann, UnitTypes::Protoss_Forge, TilePosition(30, 4));
    Unit* core = game().spawn_building(ann, UnitTypes::Protoss_Cybernetics_Core, TilePosition(34, 10));
    Unit* bay = game().spawn_building(bo, UnitTypes::Terran_Engineering_Bay, TilePosition(50, 30));
    Unit* hatchery = game().spawn_building(cy, UnitTypes::Zerg_Hatchery, TilePosition(50, 50));
    step(5);

    ASSERT_TRUE(research(forge, UpgradeTypes::Protoss_Ground_Weapons));
    ASSERT_TRUE(research(core, UpgradeTypes::Singularity_Charge));
    step(40);
    ASSERT_TRUE(research(bay, UpgradeTypes::Terran_Infantry_Armor));
    game().morph(hatchery, UnitTypes::Zerg_Lair);
    step(3);
    ASSERT_TRUE(research(hatchery, UpgradeTypes::Pneumatized_Carapace));
    step(100);
    game().kill(core); // its research stops with it
    step(2);
    game().morph(hatchery, UnitTypes::Zerg_Hive); // researching on
    while (ann->isUpgrading(UpgradeTypes::Protoss_Ground_Weapons)) {
        step(1);
    }
    step(1);
    ASSERT_TRUE(research(forge, UpgradeTypes::Protoss_Ground_Armor)); // still running at the end
    step(50);
    game().force_victory(ann);
    session_.finish();

    const vorn::Trace& reference = module_.every.trace;
    ASSERT_GE(reference.upgrades.size(), 5u);
    bool still_running = false;
    for (const auto& upgrade : reference.upgrades) {
        still_running = still_running || upgrade.finished == -1;
    }
    EXPECT_TRUE(still_running);
    EXPECT_EQ(vorn::format_trace(module_.lean.trace), vorn::format_trace(reference));
}

} // namespace
