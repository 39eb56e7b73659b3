#pragma once
// New bases for the computer player: when the minerals its Nexuses can reach run low, a worker
// goes to build a Nexus at one of the two nearest bases that no one holds, the nearest more often.
#include <map>
#include <set>
#include <vector>

#include <sim/SimGame.h>

#include "Bases.h"
#include "Builder.h"
#include "EnemyBuildings.h"
#include "Random.h"
#include "Snapshot.h"

namespace opponent::detail {

class Expansion {
public:
    // A new base is started when the Nexuses' fields hold less than `low_minerals`.
    Expansion(sim::SimGame& game, BWAPI::Player& player, int low_minerals, Random& random);

    void update(Snapshot& snapshot, Builder& builder, const std::vector<EnemyBuilding>& enemy,
                const std::set<int>& reserved_workers);

    // Minerals left in the fields within mining reach of the completed Nexuses.
    long long minerals_in_reach(const Snapshot& snapshot) const;

private:
    long long minerals_near(const std::vector<BWAPI::Position>& depots) const;
    bool wants_a_base(const Snapshot& snapshot, const Builder& builder) const;
    bool is_free(std::size_t base, const std::vector<EnemyBuilding>& enemy) const;

    sim::SimGame& game_;
    BWAPI::Player& player_;
    int low_minerals_;
    Random& random_;
    std::vector<Base> bases_;             // nearest to the start first
    std::map<std::size_t, int> retry_at_; // base index -> first frame it may be tried again
};

} // namespace opponent::detail
