#include "reactive/HomeDefence.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include <BWAPI/Unit.h>

#include "behaviours/DefendBehaviour.h"
#include "behaviours/RootBehaviour.h"
#include "pluginlib/Log.h"
#include "world/BaseThreats.h"
#include "world/FightingValue.h"
#include "world/GroundDistances.h"
#include "world/WorldState.h"

namespace vorn {

namespace {
// A look at the bases walks every unit of the game, so it runs only every this many frames.
constexpr int look_interval = 8;
} // namespace

DefendBehaviour* HomeDefence::defence_under(RootBehaviour& root) {
    for (IBehaviour* child : root.children) {
        if (auto* defence = dynamic_cast<DefendBehaviour*>(child)) {
            return defence;
        }
    }
    return nullptr;
}

MyUnitGroup HomeDefence::candidates(const MyUnitGroup& defending) {
    HomeGround& home = WorldState::instance().home;
    std::vector<std::pair<int, BWAPI::Unit*>> by_distance;
    for (BWAPI::Unit* unit : WorldState::all_units().mine().combat_units().units) {
        if (!unit->isCompleted() || defending.contains(unit) || fighting_value(unit->getType()) <= 0) {
            continue;
        }
        const int distance = home.distance_from_home(unit->getPosition());
        by_distance.emplace_back(distance == GroundDistances::unreachable ? INT_MAX : distance, unit);
    }
    std::stable_sort(by_distance.begin(), by_distance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    MyUnitGroup ordered;
    for (const auto& entry : by_distance) {
        ordered.add(entry.second);
    }
    return ordered;
}

void HomeDefence::update(RootBehaviour& root) {
    if (--look_countdown > 0) {
        return;
    }
    look_countdown = look_interval;
    const MyUnitGroup threats = threats_to_bases();
    if (threats.size() == 0) {
        return;
    }
    DefendBehaviour* defence = defence_under(root);
    const MyUnitGroup defending = defence ? defence->units : MyUnitGroup();
    const double needed = margin * fighting_value(threats);
    double have = fighting_value(defending);
    MyUnitGroup called;
    for (BWAPI::Unit* unit : candidates(defending).units) {
        if (have >= needed) {
            break;
        }
        called.add(unit);
        have += fighting_value(unit->getType());
    }
    if (called.size() == 0) {
        return;
    }
    log_info("DEFEND: %d enemy fighters attack a base, %d units called", static_cast<int>(threats.size()),
             static_cast<int>(called.size()));
    root.remove_units(called);
    if (defence) {
        defence->add_units(called);
        return;
    }
    auto fresh = std::make_unique<DefendBehaviour>(called);
    fresh->on_start();
    root.children.push_back(fresh.release());
}

} // namespace vorn
