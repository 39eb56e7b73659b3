/*
 * Checks each player command against the game state and the rules and, if it passes, applies it to
 * the unit at once and records it in the command log. Every command first passes may_command. Most
 * then call clear_order, which ends the unit's current order, before they set the new order fields
 * that the rest of the world acts on. Train, build and upgrade check the price. Train, hatch and
 * upgrade also take the payment up front, and train and hatch take supply too. A repeated move,
 * attack or gather on the same target only logs, so the running order and its path stay as they
 * are.
 */
#include "Orders.h"

#include "World.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
// The most entries a producer may have waiting in its queue; train refuses a sixth.
constexpr int max_queue = 5;
// Scarabs a Reaver may hold, doubled once its owner has any level of Reaver Capacity.
constexpr int scarab_capacity = 5;
// Interceptors a Carrier may hold, doubled in the same way by Carrier Capacity.
constexpr int interceptor_capacity = 4;

// Types whose builder is one of these templars come from merging two templars through use_tech, so
// train refuses them.
bool is_archon_pair(UnitType t) {
    return t == UnitTypes::Protoss_High_Templar || t == UnitTypes::Protoss_Dark_Templar;
}

bool can_pay(const SimPlayer& p, int minerals, int gas) {
    return p.mineral_stock >= minerals && p.gas_stock >= gas;
}

// Every caller runs can_pay on the same amounts first, so the stocks do not go below zero here.
void pay(SimPlayer& p, int minerals, int gas) {
    p.mineral_stock -= minerals;
    p.gas_stock -= gas;
}

// Only the first member of whatBuilds is compared, so a type counts as produced only by that one
// builder.
bool produces(UnitType producer, UnitType type) {
    return type.whatBuilds().first == producer;
}
} // namespace

Orders::Orders(World& world) : world_(world) {}

// Commands are refused after the game is over, for units that are dead, unfinished or inside, and
// for units the acting player does not own. In a replay only commands being applied from the log
// pass, so a replay takes no new orders.
bool Orders::may_command(const SimUnit& u) const {
    const SimPlayer* acting = world_.acting();
    if (world_.outcome().over() || !u.alive || !u.completed || u.inside || !acting || u.owner != acting) {
        return false;
    }
    return !world_.options().replay || world_.command_log().applying();
}

// Every accepted command is logged here, repeats that change nothing included. With no acting
// player the entry's player is -1.
void Orders::log_command(const SimUnit& u, CommandKind kind, int target_unit, int x, int y, int type) {
    Command c;
    c.frame = world_.frame();
    c.player = world_.acting() ? world_.acting()->id : -1;
    c.unit = u.id;
    c.kind = kind;
    c.target_unit = target_unit;
    c.x = x;
    c.y = y;
    c.type = type;
    world_.command_log().record(c);
}

void Orders::clear_order(SimUnit& u) {
    // This call runs before target and the other fields are reset, so the economy still sees the
    // unit's old order and target. halt then drops the path, and the next travel plans a new one.
    world_.economy().release_resource(u);
    u.order = Order::Idle;
    u.target = nullptr;
    u.engaged = nullptr;
    u.attacking = false;
    u.warp_leader = false;
    world_.movement().halt(u);
}

namespace {
// Positions are in pixels, so a map 64 tiles wide accepts x from 0 to 2047.
bool on_map(const Map& map, Position p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < map.width * 32 && p.y() < map.height * 32;
}
} // namespace

bool Orders::move(SimUnit& u, Position p) {
    if (!may_command(u) || !u.type.canMove() || u.type.isBuilding() || !on_map(world_.map(), p)) {
        return false;
    }
    Point goal{static_cast<double>(p.x()), static_cast<double>(p.y())};
    // The goal must match exactly. A move to any other point, even one pixel away, clears the
    // order and plans a new path.
    if (u.order == Order::Move && u.target_pos.x == goal.x && u.target_pos.y == goal.y) {
        log_command(u, CommandKind::Move, -1, p.x(), p.y(), 0); // already on its way: keep the path
        return true;
    }
    clear_order(u);
    u.order = Order::Move;
    u.target_pos = {static_cast<double>(p.x()), static_cast<double>(p.y())};
    u.moving = true;
    log_command(u, CommandKind::Move, -1, p.x(), p.y(), 0);
    return true;
}

bool Orders::attack_move(SimUnit& u, Position p) {
    // Units without weapons take an attack-move as a move, so they keep up with their group.
    if (!may_command(u) || !u.type.canMove() || u.type.isBuilding() || !on_map(world_.map(), p)) {
        return false;
    }
    clear_order(u);
    u.order = Order::AttackMove;
    u.target_pos = {static_cast<double>(p.x()), static_cast<double>(p.y())};
    u.moving = true;
    u.next_scan = world_.frame() + 1;
    log_command(u, CommandKind::AttackMove, -1, p.x(), p.y(), 0);
    return true;
}

bool Orders::attack_unit(SimUnit& u, SimUnit* t) {
    if (!may_command(u) || !t || !world_.combat().can_target(u, *t) || t->owner == u.owner ||
        !world_.vision().accessible(*t)) {
        return false;
    }
    // A building cannot close in, so it only accepts targets already within weapon range, measured
    // between the two boxes.
    if (u.type.isBuilding() && box_distance(u.box(), t->box()) > world_.combat().weapon_range(u, *t)) {
        return false;
    }
    if (u.order == Order::AttackUnit && u.target == t) {
        log_command(u, CommandKind::AttackUnit, t->id, 0, 0, 0); // already on it
        return true;
    }
    clear_order(u);
    u.order = Order::AttackUnit;
    u.target = t;
    u.target_pos = t->pos;
    // In range, the unit attacks where it stands; out of range, it moves first.
    bool in_range = box_distance(u.box(), t->box()) <= world_.combat().weapon_range(u, *t);
    u.moving = !in_range;
    u.attacking = in_range;
    log_command(u, CommandKind::AttackUnit, t->id, 0, 0, 0);
    return true;
}

bool Orders::gather(SimUnit& u, SimUnit* t) {
    if (!may_command(u) || !u.type.isWorker() || !t || !t->alive) {
        return false;
    }
    // Mineral fields count whoever owns them; a refinery counts only once it is finished and
    // belongs to the worker's player.
    bool minerals = t->type.isMineralField();
    bool gas = t->type.isRefinery() && t->completed && t->owner == u.owner;
    if (!minerals && !gas) {
        return false;
    }
    if (u.order == Order::Gather && u.target == t) {
        log_command(u, CommandKind::Gather, t->id, 0, 0, 0); // the same field again: keep mining
        return true;
    }
    clear_order(u);
    u.order = Order::Gather;
    u.target = t;
    u.target_pos = t->pos;
    // A new gather always starts by walking to the resource, with the work timer at zero.
    u.phase = GatherPhase::ToResource;
    u.work_timer = 0;
    u.moving = true;
    log_command(u, CommandKind::Gather, t->id, 0, 0, 0);
    return true;
}

bool Orders::build(SimUnit& u, TilePosition tile, UnitType type) {
    if (!may_command(u) || !u.type.isWorker() || !type.isBuilding() || type.whatBuilds().first != u.type ||
        !can_pay(*u.owner, type.mineralPrice(), type.gasPrice()) ||
        !world_.placement().has_requirements(u.owner, type) ||
        !world_.placement().can_build_here(&u, tile, type, u.owner, false)) {
        return false;
    }
    // The price is only checked here, not paid; the worker first walks to the centre of the
    // footprint.
    clear_order(u);
    u.order = Order::Build;
    u.build_type = type;
    u.build_tile = tile;
    u.target_pos = Population::footprint_centre(type, tile);
    u.moving = true;
    log_command(u, CommandKind::Build, -1, tile.x(), tile.y(), type.getID());
    return true;
}

// A larva-born type: a larva of the hall (or the larva itself) becomes an egg with the order.
bool Orders::hatch(SimUnit& u, UnitType type) {
    // Reached only through train, which has already run may_command. The supply is
    // hatch_count(type) times the type's supply: a count of 2 at 1 each reserves 2.
    SimPlayer& p = *u.owner;
    int supply = hatch_count(type) * type.supplyRequired();
    SimUnit* larva = world_.larvae().larva_of(u);
    // Nothing is paid unless the larva, the price, the supply and the requirements are all there.
    if (!larva || !can_pay(p, type.mineralPrice(), type.gasPrice()) ||
        p.supply_used + supply > p.supplyTotal() || !world_.placement().has_requirements(&p, type)) {
        return false;
    }
    pay(p, type.mineralPrice(), type.gasPrice());
    p.supply_used += supply;
    log_command(u, CommandKind::Train, -1, 0, 0, type.getID());
    world_.larvae().start_egg(*larva, type);
    return true;
}

bool Orders::train(SimUnit& u, UnitType type) {
    // Larva-born types skip the producer's queue: the order goes to a larva, which becomes an egg.
    if (may_command(u) && is_larva_born(type)) {
        return hatch(u, type);
    }
    // A producer that is upgrading cannot queue, and at most max_queue entries may wait.
    if (!may_command(u) || u.queue.size() >= static_cast<std::size_t>(max_queue) || u.remaining_upgrade > 0 ||
        !can_pay(*u.owner, type.mineralPrice(), type.gasPrice())) {
        return false;
    }
    SimPlayer& p = *u.owner;
    if (type == UnitTypes::Protoss_Scarab || type == UnitTypes::Protoss_Interceptor) {
        bool scarab = type == UnitTypes::Protoss_Scarab;
        if (u.type != (scarab ? UnitTypes::Protoss_Reaver : UnitTypes::Protoss_Carrier)) {
            return false;
        }
        UpgradeType capacity_upgrade =
            scarab ? UpgradeTypes::Reaver_Capacity : UpgradeTypes::Carrier_Capacity;
        int capacity = (scarab ? scarab_capacity : interceptor_capacity) *
                       (p.getUpgradeLevel(capacity_upgrade) > 0 ? 2 : 1);
        // Held plus queued must stay below capacity. A Reaver with the capacity upgrade holds 10,
        // so with 7 stored and 3 queued the next one is refused.
        if (u.scarabs + static_cast<int>(u.queue.size()) >= capacity) {
            return false;
        }
    } else if (!produces(u.type, type) || type.isBuilding() || is_archon_pair(type.whatBuilds().first) ||
               p.supply_used + type.supplyRequired() > p.supplyTotal() ||
               !world_.placement().has_requirements(&p, type)) {
        return false;
    }
    // Both branches charge the full price and the supply as soon as the type is queued.
    pay(p, type.mineralPrice(), type.gasPrice());
    p.supply_used += type.supplyRequired();
    u.queue.push_back(type);
    log_command(u, CommandKind::Train, -1, 0, 0, type.getID());
    return true;
}

bool Orders::upgrade(SimUnit& u, UpgradeType type) {
    // Only the building that makes this upgrade may start it, and only while its queue is empty
    // and no upgrade is running.
    if (!may_command(u) || type.whatUpgrades() != u.type || !u.queue.empty() || u.remaining_upgrade > 0) {
        return false;
    }
    SimPlayer& p = *u.owner;
    auto index = static_cast<std::size_t>(type.getID());
    // Levels count from zero, so a first upgrade asks for level 1 and uses that level's price,
    // time and requirement.
    int next = p.upgrade_levels[index] + 1;
    UnitType required = type.whatsRequired(next);
    // The upgrading flag is kept per player, so two buildings cannot research the same upgrade at
    // once. A required type needs at least one completed unit.
    if (next > type.maxRepeats() || p.upgrading[index] ||
        !can_pay(p, type.mineralPrice(next), type.gasPrice(next)) ||
        (required != UnitTypes::None && world_.population().completed_count(&p, required) == 0)) {
        return false;
    }
    pay(p, type.mineralPrice(next), type.gasPrice(next));
    p.upgrading[index] = true;
    u.upgrade_type = type;
    // At least one frame, even if the table gives zero, so remaining_upgrade > 0 always marks the
    // building busy.
    u.remaining_upgrade = std::max(1, type.upgradeTime(next));
    log_command(u, CommandKind::Upgrade, -1, 0, 0, type.getID());
    return true;
}

bool Orders::use_tech(SimUnit& u, TechType tech, SimUnit* t) {
    // Only the two merges are handled here; any other tech is refused.
    bool warp = tech == TechTypes::Archon_Warp || tech == TechTypes::Dark_Archon_Meld;
    UnitType templar =
        tech == TechTypes::Archon_Warp ? UnitTypes::Protoss_High_Templar : UnitTypes::Protoss_Dark_Templar;
    // Both units must be templars of the kind the merge needs, two different units, and both
    // commandable by the acting player.
    if (!warp || !may_command(u) || !t || t == &u || u.type != templar || t->type != templar ||
        !may_command(*t)) {
        return false;
    }
    clear_order(u);
    clear_order(*t);
    // Touching boxes merge where they stand; if the boxes are apart, both units walk toward each
    // other.
    bool apart = box_distance(u.box(), t->box()) > 0;
    for (SimUnit* s : {&u, t}) {
        s->order = Order::ArchonWarp;
        s->moving = apart;
    }
    u.target = t;
    t->target = &u;
    // Only u leads, and only u's command goes into the log, so the pair is logged once.
    u.warp_leader = true;
    log_command(u, CommandKind::UseTech, t->id, 0, 0, tech.getID());
    return true;
}

bool Orders::stop(SimUnit& u) {
    if (!may_command(u)) {
        return false;
    }
    clear_order(u);
    log_command(u, CommandKind::Stop, -1, 0, 0, 0);
    return true;
}

} // namespace sim::detail
