/*
 * Tests that UnitInfoRegistry hangs a record holding a creation frame on a unit's client-info
 * slot, where `vorn::unit_info` reads it back. It also checks that attaching twice replaces the
 * record, and that detaching clears the slot.
 */
#include "units/UnitInfoRegistry.h"

#include <gtest/gtest.h>

#include "support/TinyGame.h"

namespace Types = BWAPI::UnitTypes;

TEST(UnitInfoRegistry, AttachReplacesDetachClears) {
    testsupport::TinyGame tiny(16, 16);
    BWAPI::Unit* unit = tiny.unit_on_tile(tiny.me(), Types::Protoss_Probe, 3, 3);
    EXPECT_EQ(vorn::unit_info(unit), nullptr);

    vorn::UnitInfoRegistry infos;
    infos.attach(unit, 12);
    ASSERT_NE(vorn::unit_info(unit), nullptr);
    EXPECT_EQ(vorn::unit_info(unit)->created, 12);

    // Attaching again replaces the record rather than adding one, so the registry's size stays 1.
    infos.attach(unit, 40); // the earlier record is freed, not leaked
    EXPECT_EQ(vorn::unit_info(unit)->created, 40);
    EXPECT_EQ(infos.size(), 1u);

    infos.detach(unit);
    EXPECT_EQ(vorn::unit_info(unit), nullptr);
    EXPECT_EQ(infos.size(), 0u);
    // The slot is already empty here, so a second `detach` must do nothing.
    infos.detach(unit); // twice is harmless
}

// The record sits on this test's stack and was never attached through the registry. `detach` must
// empty the slot without taking it over.
TEST(UnitInfoRegistry, ForeignClientInfoIsClearedButNotFreed) {
    testsupport::TinyGame tiny(16, 16);
    BWAPI::Unit* unit = tiny.unit_on_tile(tiny.me(), Types::Protoss_Probe, 3, 3);
    vorn::UnitInfo not_ours;
    unit->setClientInfo(&not_ours);
    vorn::UnitInfoRegistry infos;
    infos.detach(unit);
    EXPECT_EQ(vorn::unit_info(unit), nullptr);
}
