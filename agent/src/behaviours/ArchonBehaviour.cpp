#include "behaviours/ArchonBehaviour.h"

#include <stdexcept>

#include <BWAPI/TechType.h>
#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"

namespace vorn {

namespace {
constexpr int warp_renewal = 50; // updates after which an unfinished warp order is given again
} // namespace

ArchonBehaviour::ArchonBehaviour(const MyUnitGroup& units) : IBehaviour(units, {}) {
    class_name = "ArchonBehaviour";
    if (this->units.size() < 2) {
        throw std::runtime_error("tried to create archon without enough high templars");
    }
}

void ArchonBehaviour::warp() {
    units.at(0)->useTech(BWAPI::TechTypes::Archon_Warp, units.at(1));
}

void ArchonBehaviour::on_start() {
    units.remove_dead();
    if (units.size() >= 2) {
        warp();
    }
}

bool ArchonBehaviour::pair_broken() const {
    // The merge leaves one unit, the archon; a lone templar lost its partner.
    return units.size() == 0 ||
           (units.size() < 2 && units.at(0)->getType().getID() != BWAPI::UnitTypes::Protoss_Archon.getID());
}

BehaviourResult ArchonBehaviour::update() {
    frames_since_warp += 1;
    if (pair_broken()) {
        log_info("WARNING: archon merge lost a high templar");
        return finish(Failure);
    }
    if (!units.at(0)->isMoving()) {
        return result_of(Success);
    }
    if (frames_since_warp > warp_renewal && units.size() >= 2) {
        warp();
        frames_since_warp = 0;
    }
    return result_of(Running);
}

} // namespace vorn
