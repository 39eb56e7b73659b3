// The shipped plans through the agent's own plan preprocessing, in a simulated game that holds
// the own side of each plan's situation.
#include <gtest/gtest.h>

#include <BWAPI/UnitType.h>

#include <string>
#include <vector>

#include "executive/PlanExecutor.h"
#include "world/WorldState.h"

#include "ShippedCaseBase.h"

#include "support/TinyGame.h"

using BWAPI::TilePosition;
using BWAPI::UnitType;
using vorn::Case;
using vorn::Gamestate;
using vorn::PlanItem;
namespace Types = BWAPI::UnitTypes;

namespace {

int count_of(const std::vector<Gamestate::Units>& list, UnitType type) {
    int count = 0;
    for (const Gamestate::Units& entry : list) {
        count += entry.type == type.getID() ? entry.count : 0;
    }
    return count;
}

// Nexus i stands at tile (8 + 32 i, 8) with its own geyser above it.
TilePosition nexus_tile(int i) {
    return TilePosition(8 + 32 * i, 8);
}
TilePosition geyser_tile(int i) {
    return TilePosition(8 + 32 * i, 2);
}

sim::Map map_for(const Gamestate& state) {
    sim::Map map = testsupport::open_map(128, 128);
    for (int i = 0; i < count_of(state.buildings, Types::Protoss_Nexus); ++i) {
        map.geysers.push_back({geyser_tile(i), 5000});
    }
    return map;
}

// A game whose own side is the situation's: its buildings (Assimilators on the Nexuses'
// geysers) and units, all finished.
class SituationGame {
public:
    explicit SituationGame(const Gamestate& state) : tiny_(map_for(state)) {
        vorn::WorldState::instance().start_game();
        int nexuses = 0, assimilators = 0, next = 0;
        for (const Gamestate::Units& entry : state.buildings) {
            UnitType type(entry.type);
            for (int i = 0; i < entry.count; ++i) {
                if (type == Types::Protoss_Nexus) {
                    place(type, nexus_tile(nexuses++));
                } else if (type == Types::Protoss_Assimilator) {
                    place(type, geyser_tile(assimilators++));
                } else {
                    place(type, TilePosition(2 + 5 * (next % 24), 20 + 4 * (next / 24)));
                    ++next;
                }
            }
        }
        int placed = 0;
        for (const Gamestate::Units& entry : state.units) {
            for (int i = 0; i < entry.count; ++i, ++placed) {
                tiny_.unit_on_tile(tiny_.me(), UnitType(entry.type), 2 + placed % 60, 60 + placed / 60);
            }
        }
    }

private:
    void place(UnitType type, TilePosition tile) { tiny_.building(tiny_.me(), type, tile.x(), tile.y()); }

    testsupport::TinyGame tiny_;
};

bool exists(UnitType type) {
    return vorn::WorldState::all_units().of_type(type).size() > 0;
}

// The number of EXPAND items of a plan that make a Nexus: the executor keeps every second one.
int expansions_kept(const std::vector<PlanItem>& plan) {
    int kept = 0;
    bool skip = false;
    for (const PlanItem& item : plan) {
        if (item.kind == PlanItem::EXPAND) {
            kept += skip ? 0 : 1;
            skip = !skip;
        }
    }
    return kept;
}

} // namespace

// Every item the executor lists finds its prerequisite buildings standing or built by an
// item listed before it: nothing waits on a building that comes later.
TEST(DefaultPlansPreprocessing, ListPrerequisitesBeforeTheItemsThatNeedThem) {
    for (const Case& plan : shipped_cases::all_plans()) {
        SCOPED_TRACE(plan.name);
        SituationGame game(plan.state);
        vorn::PlanExecutor executor;
        ASSERT_NO_THROW(executor.preprocess_plan(plan.plan));
        const std::vector<PlanItem>& items = executor.items();
        ASSERT_FALSE(items.empty());
        EXPECT_TRUE(items.back().kind == PlanItem::ATTACK || items.back().kind == PlanItem::EXPAND)
            << "the list ends with an attack or the expansion";
        int expansions = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const PlanItem& item = items[i];
            expansions += item.kind == PlanItem::EXPAND ? 1 : 0;
            if (item.kind != PlanItem::BUILD && item.kind != PlanItem::TRAIN) {
                continue;
            }
            UnitType type(item.kind == PlanItem::BUILD ? item.build.type : item.train.type);
            for (UnitType needed : shipped_cases::all_requirements(type)) {
                bool built_before = false;
                for (std::size_t j = 0; j < i; ++j) {
                    built_before |= items[j].kind == PlanItem::BUILD && items[j].build.type == needed.getID();
                }
                EXPECT_TRUE(exists(needed) || built_before)
                    << "item " << i << " (" << PlanItem::kind_name(item) << ") needs " << needed.getName();
            }
        }
        EXPECT_EQ(expansions, expansions_kept(plan.plan));
    }
}
