#include "Economy.h"

#include <limits>

#include "World.h"

namespace sim::detail {

namespace {
// Timings of the economy, in frames, and the cargo of one trip. A worker holds its mineral field
// while it mines and its refinery while it is inside; it picks its minerals up after it has let
// the field go, and handing the cargo over keeps it at the depot a little before it turns back.
constexpr int mineral_work_frames = 80;
constexpr int mineral_pickup_frames = 20;
constexpr int gas_work_frames = 37;
constexpr int cargo_handover_frames = 12;
constexpr int cargo = 8;
constexpr int depleted_gas_cargo = 2;

constexpr double field_switch_radius = 200; // a busy field's neighbours a worker may take instead
constexpr double replacement_radius = 320;  // where a worker looks for a field when its own is gone
constexpr int depot_retry_frames = 16;
// Between a worker's box and the box it works at, when it stands there.
constexpr double touch_gap = 1;

bool gatherable_by(const SimUnit& resource, const SimUnit& worker) {
    if (!resource.alive) {
        return false;
    }
    if (resource.type.isMineralField()) {
        return true;
    }
    return resource.type.isRefinery() && resource.completed && resource.owner == worker.owner;
}

double half_size(const SimUnit& worker) {
    return std::max({worker.type.dimensionLeft(), worker.type.dimensionUp(), worker.type.dimensionRight(),
                     worker.type.dimensionDown()}) +
           touch_gap;
}

// Where a worker stands to work at a box: the spot of the box's side facing `from`, the worker's
// box touching it. Trips between a field and a depot run between the two facing sides.
Point dock(const SimUnit& worker, const Box& b, Point from) {
    double r = half_size(worker);
    return {std::clamp(from.x, b.left - r, b.right + r), std::clamp(from.y, b.top - r, b.bottom + r)};
}

bool at(const SimUnit& worker, const Box& b) {
    return point_box_distance(worker.pos, b) <= half_size(worker) + touch_gap;
}
} // namespace

Economy::Economy(World& world) : world_(world) {}

void Economy::release_resource(SimUnit& worker) {
    if (worker.target && worker.target->worked_by == &worker) {
        worker.target->worked_by = nullptr;
    }
}

void Economy::resource_depleted(SimUnit& resource) {
    world_.population().destroy_unit(resource);
}

namespace {
// The nearest living mineral field within radius of p, preferring free ones when asked; of
// fields equally near, the one made first.
SimUnit* nearest_field(const Population& population, Point p, double radius, bool free_only,
                       const SimUnit* besides) {
    SimUnit* best = nullptr;
    double best_d = std::numeric_limits<double>::max();
    population.fields().for_each_near(p, radius, [&](SimUnit& r) {
        if (&r == besides || (free_only && r.worked_by)) {
            return;
        }
        double d = distance(p, r.pos);
        if (d <= radius && (d < best_d || (d == best_d && r.id < best->id))) {
            best = &r;
            best_d = d;
        }
    });
    return best;
}

// The nearest completed own depot; of depots equally near, the one made first.
SimUnit* nearest_depot(const SimUnit& worker) {
    SimUnit* best = nullptr;
    double best_d = std::numeric_limits<double>::max();
    for (SimUnit* depot : worker.owner->depots) {
        double d = distance(worker.pos, depot->pos);
        if (d < best_d) {
            best = depot;
            best_d = d;
        }
    }
    return best;
}

bool own_depot(const SimUnit* depot, const SimUnit& worker) {
    return depot && depot->alive && depot->owner == worker.owner;
}
} // namespace

void Economy::update_gather(SimUnit& u) {
    if (u.carry_minerals > 0 || u.carry_gas > 0) {
        u.phase = GatherPhase::Returning;
    }
    switch (u.phase) {
    case GatherPhase::ToResource:
        go_to_resource(u);
        return;
    case GatherPhase::Mining:
        mine(u);
        return;
    case GatherPhase::Returning:
        return_cargo(u);
        return;
    }
}

void Economy::go_to_resource(SimUnit& u) {
    if (u.work_timer > 0) {
        --u.work_timer; // handing over the last cargo
        return;
    }
    SimUnit* r = u.target;
    if (!r || !gatherable_by(*r, u)) {
        SimUnit* other = r && r->type.isMineralField() ? nearest_field(world_.population(), u.target_pos,
                                                                       replacement_radius, false, nullptr)
                                                       : nullptr;
        if (!other) {
            world_.orders().clear_order(u);
            return;
        }
        u.target = r = other;
        u.target_pos = other->pos;
    }
    if (!own_depot(u.depot, u)) {
        u.depot = nearest_depot(u);
    }
    Box box = r->box();
    if (!at(u, box) && !world_.movement().travel(u, dock(u, box, u.depot ? u.depot->pos : u.pos))) {
        return;
    }
    if (r->worked_by && r->worked_by != &u && r->worked_by->alive) {
        if (r->type.isMineralField()) {
            if (SimUnit* free = nearest_field(world_.population(), r->pos, field_switch_radius, true, r)) {
                u.target = free;
                u.target_pos = free->pos;
                world_.movement().halt(u);
                return;
            }
        }
        world_.movement().halt(u); // wait for the field
        return;
    }
    world_.movement().halt(u);
    r->worked_by = &u;
    u.phase = GatherPhase::Mining;
    u.work_timer = r->type.isMineralField() ? mineral_work_frames : gas_work_frames;
}

void Economy::mine(SimUnit& u) {
    SimUnit* r = u.target;
    if (!r || !r->alive) {
        u.phase = GatherPhase::ToResource;
        u.work_timer = 0;
        return;
    }
    if (--u.work_timer > 0) {
        return;
    }
    r->worked_by = nullptr;
    if (r->type.isMineralField()) {
        u.carry_minerals = std::min(cargo, r->resources);
        r->resources -= u.carry_minerals;
        if (r->resources <= 0) {
            resource_depleted(*r);
        }
    } else {
        u.carry_gas = r->resources >= cargo ? cargo : depleted_gas_cargo;
        r->resources = std::max(0, r->resources - cargo);
    }
    u.phase = GatherPhase::Returning;
    u.depot = nearest_depot(u);
    u.work_timer = world_.frame() + (u.carry_minerals > 0 ? mineral_pickup_frames : 0);
}

void Economy::return_cargo(SimUnit& u) {
    if (world_.frame() < u.work_timer) {
        return; // picking up the minerals, or no depot lately
    }
    if (!own_depot(u.depot, u)) {
        world_.movement().halt(u);
        u.depot = nearest_depot(u);
        if (!u.depot) {
            u.work_timer = world_.frame() + depot_retry_frames;
            return;
        }
    }
    Box box = u.depot->box();
    Point from = u.target && u.target->alive ? u.target->pos : u.pos;
    if (!at(u, box) && !world_.movement().travel(u, dock(u, box, from))) {
        return;
    }
    world_.movement().halt(u);
    u.owner->mineral_stock += u.carry_minerals;
    u.owner->gas_stock += u.carry_gas;
    u.carry_minerals = 0;
    u.carry_gas = 0;
    u.phase = GatherPhase::ToResource;
    u.work_timer = cargo_handover_frames;
}

} // namespace sim::detail
