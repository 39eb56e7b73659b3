#include "Larvae.h"

#include "World.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
constexpr int larva_interval = 342; // frames between a hall's larvae
constexpr int max_larvae = 3;
constexpr int larva_spacing = 24; // pixels between the larvae below their hall

bool is_hall(UnitType t) {
    return t == UnitTypes::Zerg_Hatchery || t == UnitTypes::Zerg_Lair || t == UnitTypes::Zerg_Hive;
}
} // namespace

int hatch_count(UnitType type) {
    return type == UnitTypes::Zerg_Zergling || type == UnitTypes::Zerg_Scourge ? 2 : 1;
}

bool is_larva_born(UnitType type) {
    return type.whatBuilds().first == UnitTypes::Zerg_Larva;
}

Larvae::Larvae(World& world) : world_(world) {}

void Larvae::start_larvae(SimUnit& hall, int larvae) {
    hall.larva_timer = larva_interval;
    for (int i = 0; i < larvae; ++i) {
        spawn_larva(hall);
    }
}

void Larvae::spawn_larva(SimUnit& hall) {
    UnitType larva = UnitTypes::Zerg_Larva;
    Point spot = world_.movement().exit_point(hall, larva);
    spot.x += (hall.larvae - 1) * larva_spacing;
    SimUnit* made = world_.population().create_unit(larva, hall.owner, spot, true, true);
    made->hall = &hall;
    ++hall.larvae;
}

// A hall makes a larva every interval while it has fewer than three.
void Larvae::update_larvae(SimUnit& hall) {
    if (!is_hall(hall.type) || --hall.larva_timer > 0) {
        return;
    }
    hall.larva_timer = larva_interval;
    if (hall.larvae < max_larvae) {
        spawn_larva(hall);
    }
}

void Larvae::leave_hall(SimUnit& larva) {
    if (larva.hall) {
        --larva.hall->larvae;
        larva.hall = nullptr;
    }
}

void Larvae::hall_lost(SimUnit& hall) {
    if (hall.larvae == 0) {
        return;
    }
    std::vector<SimUnit*> orphans;
    for (SimUnit* u : world_.population().alive()) {
        if (u->hall == &hall) {
            orphans.push_back(u);
        }
    }
    for (SimUnit* larva : orphans) {
        world_.population().destroy_unit(*larva); // larvae do not outlive their hall
    }
}

SimUnit* Larvae::larva_of(const SimUnit& producer) const {
    if (producer.type == UnitTypes::Zerg_Larva) {
        return const_cast<SimUnit*>(&producer);
    }
    if (!is_hall(producer.type) || producer.larvae == 0) {
        return nullptr;
    }
    for (SimUnit* u : world_.population().alive()) {
        if (u->hall == &producer) {
            return u; // the oldest
        }
    }
    return nullptr;
}

// The larva becomes an egg that holds the paid order until it hatches.
void Larvae::start_egg(SimUnit& larva, UnitType type) {
    leave_hall(larva);
    world_.population().morph_unit(larva, UnitTypes::Zerg_Egg);
    larva.queue.push_back(type);
    larva.training_started = true;
    larva.remaining_train = std::max(1, type.buildTime());
}

void Larvae::update_egg(SimUnit& egg) {
    if (--egg.remaining_train > 0) {
        return;
    }
    UnitType type = egg.queue.front();
    egg.queue.clear();
    egg.training_started = false;
    // The order's supply was paid for every unit of the pair; the units now hold it.
    egg.owner->supply_used -= hatch_count(type) * type.supplyRequired();
    world_.population().morph_unit(egg, type);
    for (int i = 1; i < hatch_count(type); ++i) {
        Point beside{egg.pos.x + type.dimensionLeft() + type.dimensionRight() + 2, egg.pos.y};
        world_.population().create_unit(type, egg.owner, beside, true);
    }
    world_.vision().invalidate();
}

} // namespace sim::detail
