// Income of workers at one base laid out as the game's are, against the game's own figures.
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;

constexpr int frames_per_game_minute = 1440;

// A Nexus with one mineral field three tiles to its left and an Assimilator three tiles above it
// (the game's depot spacing); nothing else to mine, so the workers share what they are sent to.
class Base {
public:
    Base() : game_(testsupport::open_map(32, 24, {}), simtest::two_protoss(), testsupport::bare_options()) {
        Player* me = game_.getPlayer(0);
        nexus_ = game_.spawn_building(me, UnitTypes::Protoss_Nexus, TilePosition(10, 10));
        field_ =
            game_.spawn_building(game_.neutral(), UnitTypes::Resource_Mineral_Field, TilePosition(5, 11));
        refinery_ = game_.spawn_building(me, UnitTypes::Protoss_Assimilator, TilePosition(10, 5));
        game_.set_resources(me, 0, 0);
    }

    // What the workers bring per game minute each, once their trips have settled.
    double income_per_worker(int workers, bool gas) {
        Player* me = game_.getPlayer(0);
        for (int i = 0; i < workers; ++i) {
            Unit* probe = game_.spawn(
                me, UnitTypes::Protoss_Probe,
                Position(nexus_->getPosition().x() - 40 + 24 * i, nexus_->getPosition().y() + 60));
            EXPECT_TRUE(probe->gather(gas ? refinery_ : field_));
        }
        simtest::step_frames(game_, 1000);
        int before = gas ? me->gas() : me->minerals();
        simtest::step_frames(game_, 3 * frames_per_game_minute);
        int after = gas ? me->gas() : me->minerals();
        return (after - before) / 3.0 / workers;
    }

private:
    sim::SimGame game_;
    Unit* nexus_;
    Unit* field_;
    Unit* refinery_;
};

struct IncomeCase {
    const char* what;
    int workers;
    bool gas;
    double game_figure; // per worker and game minute
};

class IncomeTest : public testing::TestWithParam<IncomeCase> {};

TEST_P(IncomeTest, IsWithinATenthOfTheGamesFigure) {
    const IncomeCase& c = GetParam();
    double income = Base().income_per_worker(c.workers, c.gas);
    RecordProperty("per_worker_and_minute", std::to_string(income));
    EXPECT_NEAR(income, c.game_figure, c.game_figure / 10);
}

// One worker on a close field trips in about 170 frames (the game: 65 to 68 a minute); a field
// serves one worker at a time for about 80 frames a trip, so it saturates near 143 a minute;
// one worker brings about 103 gas a minute and a refinery takes three before it saturates.
INSTANTIATE_TEST_SUITE_P(Workers, IncomeTest,
                         testing::Values(IncomeCase{"OneOnAField", 1, false, 67},
                                         IncomeCase{"TwoOnAField", 2, false, 65},
                                         IncomeCase{"ThreeOnAField", 3, false, 143.0 / 3},
                                         IncomeCase{"OneInARefinery", 1, true, 103},
                                         IncomeCase{"TwoInARefinery", 2, true, 103},
                                         IncomeCase{"ThreeInARefinery", 3, true, 100}),
                         [](const testing::TestParamInfo<IncomeCase>& info) { return info.param.what; });

} // namespace
