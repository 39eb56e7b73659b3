/*
 * Checks the requirement closure and the WorldState queries built on it. close_requirements takes
 * a type and a function giving its direct requirements. It returns every type reached from the
 * start type, which itself is left out, ordered so each type comes before the types it needs. The
 * game tree leaves the building worker out of the closed requirements, while missing_requirements
 * counts the worker and looks at the units of every player.
 */
#include "world/Requirements.h"
#include "world/WorldState.h"

#include <gtest/gtest.h>

#include <map>

#include "support/TinyGame.h"

using BWAPI::UnitType;
using vorn::WorldState;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

using Tree = std::map<int, std::vector<int>>;

// Adapts an id map into the direct-requirements function; an id with no entry needs nothing.
std::vector<int> close_over(int type, const Tree& tree) {
    auto direct = [&](UnitType t) {
        std::vector<UnitType> result;
        auto found = tree.find(t.getID());
        if (found != tree.end()) {
            for (int id : found->second) {
                result.push_back(UnitType(id));
            }
        }
        return result;
    };
    std::vector<int> ids;
    for (UnitType t : vorn::close_requirements(UnitType(type), direct)) {
        ids.push_back(t.getID());
    }
    return ids;
}

struct TreeCase {
    const char* what;
    Tree tree;
    std::vector<int> expected;
};

// Ids 1..4 stand for T, A, B, C.
TEST(Requirements, ClosesAndOrdersTheTree) {
    // Case one: B needs A and A needs C, so the order is B, A, C, and A is listed once even though
    // both T and B need it. Case two: A comes before both C and B, and the siblings come out in
    // reverse of their listed order.
    const TreeCase cases[] = {
        {"T needs A and B, A needs C, B needs A", {{1, {2, 3}}, {2, {4}}, {3, {2}}}, {3, 2, 4}},
        {"T needs A, A needs B and C", {{1, {2}}, {2, {3, 4}}}, {2, 4, 3}},
        {"no requirements", {}, {}},
    };
    for (const TreeCase& c : cases) {
        EXPECT_EQ(close_over(1, c.tree), c.expected) << c.what;
    }
}

std::vector<UnitType> types(std::initializer_list<UnitType> list) {
    return list;
}

TEST(Requirements, OfTheGamesTree) {
    EXPECT_EQ(
        WorldState::requirements_of(UnitTypes::Protoss_High_Templar),
        types({UnitTypes::Protoss_Templar_Archives, UnitTypes::Protoss_Citadel_of_Adun,
               UnitTypes::Protoss_Cybernetics_Core, UnitTypes::Protoss_Gateway, UnitTypes::Protoss_Nexus}));
    // A nexus is built by a probe, which does not count here.
    EXPECT_TRUE(WorldState::requirements_of(UnitTypes::Protoss_Nexus).empty()) << "its worker does not count";
    // The direct requirements of a pylon also leave the probe out.
    EXPECT_EQ(WorldState::direct_requirements(UnitTypes::Protoss_Pylon), types({}));
}

TEST(Requirements, MissingOnesCountUnitsOfEveryPlayer) {
    testsupport::TinyGame tiny(32, 32);
    tiny.game.enableFlag(0); // the enemy's units accessible
    tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 4, 4);
    tiny.building(tiny.them(), UnitTypes::Protoss_Gateway, 20, 20);
    // A zealot needs a gateway (present, though only the enemy's) and nothing else.
    EXPECT_TRUE(WorldState::missing_requirements(UnitTypes::Protoss_Zealot).empty());
    // The gateway exists only for the enemy, yet it still satisfies the zealot; for the dragoon
    // the cybernetics core is the only gap.
    EXPECT_EQ(WorldState::missing_requirements(UnitTypes::Protoss_Dragoon),
              types({UnitTypes::Protoss_Cybernetics_Core}));
    // The worker that builds a gateway counts here, unlike in the closed requirements.
    EXPECT_EQ(WorldState::missing_requirements(UnitTypes::Protoss_Gateway),
              types({UnitTypes::Protoss_Probe}));
}

TEST(Requirements, AllPresent) {
    testsupport::TinyGame tiny(32, 32);
    tiny.building(tiny.me(), UnitTypes::Protoss_Gateway, 20, 20);
    // An empty list has nothing missing.
    EXPECT_TRUE(WorldState::all_present({}));
    EXPECT_TRUE(WorldState::all_present(types({UnitTypes::Protoss_Gateway})));
    // One absent type is enough to fail.
    EXPECT_FALSE(WorldState::all_present(types({UnitTypes::Protoss_Gateway, UnitTypes::Protoss_Forge})));
}

} // namespace
