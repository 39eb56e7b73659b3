#pragma once
#include <vector>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include "executive/BuildingPool.h"
#include "executive/PlanExecutor.h"
#include "executive/ResourceManager.h"
#include "executive/UnitPool.h"
#include "messages/ILayer.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

class MessageHub;
struct Message;

// The middle layer. It takes plans from the planner above, carries their items out one per
// frame through requests to the reactive layer below, keeps workers harvesting, follows the
// own units and buildings, gives new combat units their first order and shows the plan and
// the income on the screen. Every message it sends goes through the hub with itself as the
// sender.
class Executive : public ILayer {
public:
    // The hub is not owned and outlives the executive.
    explicit Executive(MessageHub* hub);
    // The pools point into the executive itself.
    Executive(const Executive&) = delete;
    Executive& operator=(const Executive&) = delete;

    // Opens the first mineral site at the own start location, with its harvest behaviour.
    void init() override;
    // The frame's work, in this order: income history, the look at the enemy
    // (WorldState::observe_enemy), inbox, unit pool, dead harvesters and lost gas sites,
    // building pool, plan display, pool display, first orders of new combat units, dispatch of
    // at most one plan item (after dropping the items that can never be carried out), income
    // display. A message with a missing or mistyped key throws out of here; the messages
    // behind it wait for the next frame.
    void update() override;
    // Own non-building units enter the unit pool, own buildings the building pool.
    void unit_created(BWAPI::Unit* unit) override;

    // Own, not a building, not a hallucination.
    static bool is_own_unit(BWAPI::Unit* unit);

    // Drains the inbox (ExecutiveMessages.cpp).
    void handle_message();

    // Rally, archon pairing and scarabs for the combat units completed since the last run
    // (CombatOrders.cpp).
    void merge_archons();
    // The home region's first chokepoint; the own start position while the terrain analysis
    // has not finished or when the region or its chokepoint is missing.
    static BWAPI::Position rally_point();

    // The listed items with their running costs, from (5, 5) down.
    void draw_plan() const;
    // The mineral and gas income rates at (450, 15).
    static void draw_income();
    // What the numbers on the screen are, at the bottom of the screen from (15, 452) down.
    static void draw_key();

    // --- Plan dispatch (PlanDispatch.cpp) ------------------------------------------------
    // At most one item per frame; with an empty list, asks the planner for the next plan.
    void dispatch_next_item();
    // Reserves the price and hands a worker to a "build" behaviour. Without a worker nothing
    // is reserved or sent and the items waiting for id are dropped.
    void request_build(BWAPI::UnitType type, int id, BWAPI::Position location);
    // Reserves the price and asks for a "train" behaviour at the producer that finishes its
    // queue first. Without an own producer nothing is reserved or sent and the items waiting
    // for id are dropped.
    void request_train(BWAPI::UnitType type, int id);
    // Orders the upgrade at once; the items waiting for id are released when the order is
    // accepted and dropped otherwise.
    void request_upgrade(int upgrade_type, int id);
    void request_attack(int id, BWAPI::Position target, const MyUnitGroup& attackers);
    // An attack with the own army; while one is under way the combat units not in it join it
    // instead, so that the squad is not called back to gather again.
    void attack_with_army(int id);
    // A worker scouts the targets; without a worker nothing is sent.
    void request_scout(int id, const std::vector<BWAPI::Position>& targets);

    MessageHub* hub; // not owned
    ResourceManager resources;
    UnitPool units;
    BuildingPool buildings;
    PlanExecutor executor;
    int templar_count = 0; // new high templars since the last archon pairing
    // The attack under way (its item id, -1 for none) and the units sent to it.
    int attack_id = -1;
    MyUnitGroup attackers;

private:
    void send_down(const Message& message);
    void withdraw(const MyUnitGroup& group);
    // Back to the idle pool, except the workers that a resource site already counts.
    void return_to_idle(const MyUnitGroup& group);
    void handle(const Message& message);
    void on_new_plan(const Message& message);
    void on_behaviour_status(const Message& message);
    void on_building_completed(const Message& message);
    void on_location_scouted(const Message& message);
    // Sends the pair to an "archon" behaviour; the first new unit is the second of the pair.
    bool pair_templars(BWAPI::Unit* new_templar);
    void rally(const MyUnitGroup& group, BWAPI::Position position);
    void dispatch(const PlanItem& item);
    // Takes out of the plan the items that can never be carried out, with their waiters.
    void drop_hopeless_items();
    // Drops what waits on a failed item, logged.
    void fail_item(int id);
    void expand(int id);
    // Where an attack from the own start goes (WorldState::attack_target).
    static BWAPI::Position attack_target();
};

} // namespace vorn
