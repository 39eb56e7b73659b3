/*
 * Defends the bases, looking only every look_interval calls. Each look finds the enemy fighters
 * threatening bases and first moves or returns the workers of threatened harvest sites. Then, if
 * there are threats, it tops up one DefendBehaviour under the root with the fighters nearest home
 * until their fighting value reaches margin times the threats'. Called units are removed from the
 * root's behaviours before they join the defence. calm_at_site carries each evacuated site's count
 * of quiet looks from one look to the next, keyed by the harvest behaviour's id.
 */
#include "reactive/HomeDefence.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include <BWAPI/Unit.h>

#include "behaviours/DefendBehaviour.h"
#include "behaviours/HarvestBehaviour.h"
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

// Only the first DefendBehaviour child counts; the defence is always added to that one.
DefendBehaviour* HomeDefence::defence_under(RootBehaviour& root) {
    for (const auto& child : root.children) {
        if (auto* defence = dynamic_cast<DefendBehaviour*>(child.get())) {
            return defence;
        }
    }
    return nullptr;
}

MyUnitGroup HomeDefence::candidates(const MyUnitGroup& defending) {
    WorldState& world = WorldState::instance();
    std::vector<std::pair<int, BWAPI::Unit*>> by_distance;
    for (BWAPI::Unit* unit : WorldState::all_units().mine().combat_units().units) {
        // Skipped: units still being built, units already defending, and units with no fighting
        // value.
        if (!unit->isCompleted() || defending.contains(unit) || fighting_value(unit->getType()) <= 0) {
            continue;
        }
        const int distance = world.distance_from_home(unit->getPosition());
        // Unreachable units get INT_MAX, so they sort last. stable_sort keeps units at equal
        // distance in the order all_units gave them.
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
    // The countdown starts at 1, so the first call looks at once; after that every eighth call
    // looks.
    if (--look_countdown > 0) {
        return;
    }
    look_countdown = look_interval;
    const MyUnitGroup threats = threats_to_bases();
    guard_workers(root, threats);
    if (threats.size() > 0) {
        call_defenders(root, threats);
    }
}

void HomeDefence::call_defenders(RootBehaviour& root, const MyUnitGroup& threats) {
    DefendBehaviour* defence = defence_under(root);
    const MyUnitGroup defending = defence ? defence->units : MyUnitGroup();
    // Example: threats worth 10 need 15. With 9 already defending and candidates worth 4 each, two
    // are called (9 to 13 to 17), then the loop stops. If the defenders already reach 15, nobody
    // is called and nothing changes.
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
    // Units leave their old behaviours before joining the defence, so no unit is held by two
    // behaviours.
    root.remove_units(called);
    if (defence) {
        defence->add_units(called);
        return;
    }
    auto fresh = std::make_unique<DefendBehaviour>(called);
    fresh->on_start();
    root.children.push_back(std::move(fresh));
}

namespace {
double value_near(const MyUnitGroup& group, BWAPI::Position at, int radius) {
    MyUnitGroup near;
    for (BWAPI::Unit* unit : group.units) {
        // The radius is inclusive: a unit exactly at radius counts.
        if (unit->getDistance(at) <= radius) {
            near.add(unit);
        }
    }
    return fighting_value(near);
}

std::vector<HarvestBehaviour*> harvests_under(RootBehaviour& root) {
    std::vector<HarvestBehaviour*> harvests;
    for (const auto& child : root.children) {
        if (auto* harvest = dynamic_cast<HarvestBehaviour*>(child.get())) {
            harvests.push_back(harvest);
        }
    }
    return harvests;
}
} // namespace

void HomeDefence::guard_workers(RootBehaviour& root, const MyUnitGroup& threats) {
    const std::vector<HarvestBehaviour*> harvests = harvests_under(root);
    const MyUnitGroup own_fighters = WorldState::all_units().mine().combat_units();
    const auto threatened = [&](const HarvestBehaviour* harvest) {
        return value_near(threats, harvest->site(), guard_radius) > 0;
    };
    for (HarvestBehaviour* harvest : harvests) {
        const BWAPI::Position site = harvest->site();
        // A harvest without a site is skipped entirely: it is neither evacuated nor counted as
        // calm.
        if (site == BWAPI::Positions::None) {
            continue;
        }
        const double attackers = value_near(threats, site, guard_radius);
        if (attackers > 0) {
            // Any attacker near the site restarts its quiet count, even for workers that stay.
            calm_at_site[harvest->id] = 0;
            // The workers stay if they are already gone, or if own fighters within twice the
            // radius match the attackers. Example: attackers worth 6 against 6 nearby: they hold.
            if (harvest->evacuated() || value_near(own_fighters, site, 2 * guard_radius) >= attackers) {
                continue;
            }
            const HarvestBehaviour* refuge = nullptr;
            // The refuge is the nearest other site with no threat within guard_radius. If there is
            // none, the workers stay and mine.
            for (const HarvestBehaviour* other : harvests) {
                if (other != harvest && other->site() != BWAPI::Positions::None && !threatened(other) &&
                    (!refuge || other->site().getDistance(site) < refuge->site().getDistance(site))) {
                    refuge = other;
                }
            }
            if (refuge) {
                log_info("DEFEND: the workers at (%d, %d) cannot be held there and leave for (%d, %d)",
                         site.x(), site.y(), refuge->site().x(), refuge->site().y());
                harvest->evacuate(refuge->site());
            }
        } else if (harvest->evacuated() && ++calm_at_site[harvest->id] >= calm_looks) {
            log_info("DEFEND: the workers go back to (%d, %d)", site.x(), site.y());
            harvest->resume();
        }
    }
}

} // namespace vorn
