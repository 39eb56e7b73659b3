#pragma once
// The computer player's army: Gateways train Zealots, or Dragoons once a Cybernetics Core
// stands. Units at home fight the enemies that come near its buildings; once enough of them
// have gathered they go out together as a wave, against the enemy's start first, then against
// every other enemy building, nearest first, until none stands. A wave also goes out when no
// new unit has come for a long while, so a stalled economy still ends the game.
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <sim/SimGame.h>

#include "EnemyBuildings.h"
#include "Plan.h"
#include "Random.h"
#include "Snapshot.h"

namespace opponent::detail {

class Army {
public:
    // The plan sets the waves' sizes and timing and the share of Zealots.
    Army(sim::SimGame& game, BWAPI::Player& player, const Plan& plan, Random& random);

    void train(Snapshot& snapshot);
    void command(const Snapshot& snapshot, const std::vector<EnemyBuilding>& enemy);

private:
    struct Target {
        BWAPI::Position position;
        int building; // the enemy building's id
    };
    // What a unit in the field was last told to do.
    struct Assignment {
        int building;
        bool striking; // attacking the building itself rather than moving on its position
    };

    void forget_the_dead(const Snapshot& snapshot);
    std::vector<BWAPI::Unit*> units_at_home(const Snapshot& snapshot) const;
    void gather_waves(const std::vector<BWAPI::Unit*>& at_home);
    void defend(const std::vector<BWAPI::Unit*>& at_home, const Snapshot& snapshot);
    std::optional<Target> choose_target(const Snapshot& snapshot,
                                        const std::vector<EnemyBuilding>& enemy) const;
    BWAPI::Position field_centre(const Snapshot& snapshot) const;
    void lead(BWAPI::Unit* unit, const Target& target);

    sim::SimGame& game_;
    BWAPI::Player& player_;
    const Plan& plan_;
    Random& random_;
    BWAPI::Position home_;
    std::vector<BWAPI::Position> enemy_starts_; // nearest first
    std::set<int> field_;                       // units sent out
    std::map<int, Assignment> assignments_;     // unit id -> its current assignment
    std::set<int> passed_over_;                 // buildings that could not be reached or struck
    int target_ = -1;                           // the building the army goes for while it stands
    int waves_ = 0;
    std::size_t home_count_ = 0; // units at home when the last one came
    int home_grew_at_ = 0;       // the frame the last one came
};

} // namespace opponent::detail
