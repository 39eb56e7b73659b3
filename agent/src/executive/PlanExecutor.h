#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include "casebase/PlanItem.h"

namespace vorn {

// The plan items still to be dispatched, in execution order, and the tests that decide which
// one may start. Preprocessing turns a plan into items with fresh ids and waits_for links; an
// item whose waits_for is not -1 stays until the item it waits for is released or dropped.
//
// The executive's per-frame step is: drop the hopeless items, then if has_next, take next and
// turn it into a request, else with an empty list ask for a new plan. It tells the executor
// which build requests are on the way (build_requested, request_ended) and how a behaviour
// ended (item_succeeded, item_failed).
class PlanExecutor {
public:
    using Items = std::vector<PlanItem>;

    // The items still listed, in execution order.
    const Items& items() const { return items_; }
    // Replaces the list as it stands (a plan already preprocessed).
    void set_items(Items items) { items_ = std::move(items); }

    // --- Selection ----------------------------------------------------------------------
    // Whether an item can be dispatched now (a question: the list stays as it is). An
    // Assimilator goes first when gas_first_index names it. The front item goes when it waits
    // for nothing and is ready. A front BUILD item that waits for nothing but cannot be afforded
    // blocks the list; otherwise the first later item that waits for nothing, is ready and fits
    // the budget (can_skip_ahead) goes.
    bool has_next() const;
    // Removes the item that has_next found (the front one when there is none: by position, so
    // an item of an unknown kind leaves too) and returns it; one taken from behind the front is
    // announced with the screen line "Skipping ahead %s". The first item that waits for it is
    // expected to start once it is done: that one's wait_until becomes now plus the item's
    // time. Throws std::out_of_range on an empty list.
    PlanItem next();
    // The items that wait for id wait for nothing any more.
    void item_succeeded(int id);
    // Drops the items that wait for id, and those that wait for a dropped item, and so on, so
    // that a plan always comes to an end; an ATTACK item among them waits for nothing any more
    // instead (it waits only for its turn). Nothing waits for id -1, so that drops nothing.
    // Returns the dropped items, in the order they were dropped.
    std::vector<PlanItem> item_failed(int id);
    // Erases the first listed item equal to the argument (PlanItem equality: kind and record).
    void remove_item(const PlanItem& item);

    // --- Build requests on the way ----------------------------------------------------------
    // A build request of the type was dispatched under the id: its building is on the way.
    void build_requested(int id, BWAPI::UnitType type);
    // The behaviour of the request with the id has ended.
    void request_ended(int id);

    // --- Prospects (PlanProspects.cpp) ------------------------------------------------------
    // An item that can never become executable must not hold the plan for ever: the released
    // items whose unit, building or upgrade the agent cannot make (any more) leave the list,
    // with every item that waits for them.
    struct Dropped {
        PlanItem item;
        std::vector<PlanItem> waiters; // dropped with it
    };
    std::vector<Dropped> drop_hopeless_items();

    // --- Readiness (PlanReadiness.cpp) ------------------------------------------------------
    // Every test uses the own stock minus the world state's reservations.
    static bool can_execute(const PlanItem& item);
    static bool can_afford(BWAPI::UnitType type);
    // Affordable, an own producer neither under construction nor training, and supply.
    static bool can_train(BWAPI::UnitType type);
    // Affordable at level 1 and an own upgrader neither under construction nor upgrading.
    static bool can_upgrade(BWAPI::UpgradeType upgrade);
    // Frames an item ahead of a candidate is counted to wait before it starts.
    static int wait_time(const PlanItem& item);
    // Whether the item at index may start before the items ahead of it: walking those items,
    // the budgets of minerals, gas and supply gain the income (whole units per frame) over each
    // one's wait and build time and lose its cost, and must still cover the item's own cost.
    // An ATTACK item never starts ahead.
    bool can_skip_ahead(const PlanItem& item, int index) const;

    // --- Preprocessing (PlanPreprocessing.cpp) --------------------------------------------
    // Appends a plan: closes it with an ATTACK item unless it ends with ATTACK, EXPAND or
    // SCOUT, splits TRAIN items into single units, leaves out the items that name nothing the
    // agent makes (names_own_product) and excessive items (units beyond the supply cap among
    // them), and inserts the missing prerequisite buildings and supply Pylons before the items
    // that need them. Throws std::out_of_range for an empty plan (nothing changes) and
    // std::runtime_error "Cannot train: <type>" for a TRAIN item whose requirements nothing
    // covers (the items before it stay listed, it and the rest of the plan do not).
    void preprocess_plan(std::vector<PlanItem> plan);
    // Inserts a copy at index with a fresh id from the world state's counter and its waits_for.
    // TRAIN items of Archons and Scarabs never enter (they are not trained by a building).
    // When the waits_for cannot be found the copy is taken out again and the error goes on.
    void add_item(const PlanItem& item, int index);

private:
    // The index of the item that may be dispatched now (see has_next).
    std::optional<std::size_t> next_index() const;

    // --- Prospects (PlanProspects.cpp) ------------------------------------------------------
    // Whether a listed item (one that names something the agent makes, as preprocessing let
    // only those in) can still become executable: the building that makes it, researches it
    // or is required for it is in prospect; an upgrade is below its last level; a unit short
    // of supply has a Pylon or a Nexus in prospect and fits under the game's supply cap; gas
    // it needs beyond the stock has an Assimilator in prospect; and minerals it needs beyond
    // the stock still come in (some were gathered within the income window, or an own worker
    // gathers them).
    bool can_become_executable(const PlanItem& item) const;
    // Whether a plan item names something the agent makes at all: a Protoss building (built
    // by a Probe), a Protoss unit that a building trains, or a Protoss upgrade; every other
    // kind names nothing and passes. Preprocessing leaves out the items that fail it.
    static bool names_own_product(const PlanItem& item);
    // The agent's own units of the type (in any state), a listed BUILD item of it, or a build
    // request of it on the way.
    bool in_prospect(BWAPI::UnitType type) const;
    // An own Pylon or Nexus under construction or on the way, or a listed one (an EXPAND item
    // is a Nexus).
    bool supply_in_prospect() const;
    // The item needs more gas than is free, and no own Assimilator exists or is on the way.
    bool starved_of_gas(const PlanItem& item) const;
    // The first listed Assimilator that waits for nothing and can be executed, when an item
    // ahead of it is starved of gas: it goes first, as neither could ever go otherwise.
    std::optional<std::size_t> gas_first_index() const;

    // --- Preprocessing (PlanPreprocessing.cpp) --------------------------------------------
    void preprocess_item(const PlanItem& item);
    // The id that an item placed at index waits for, -1 for none.
    int wait_for_id(const PlanItem& item, int index) const;
    // The first BUILD item before index of the first missing direct requirement; -1 when
    // nothing is missing or nothing listed builds it.
    int build_wait_id(BWAPI::UnitType type, int index) const;
    // The latest BUILD item before index among those that cover the missing requirements;
    // -1 when nothing is missing; throws "Cannot train: <type>" when some stay uncovered.
    int train_wait_id(BWAPI::UnitType type, int index) const;
    // The prerequisite buildings of a BUILD or TRAIN item, each before its own prerequisites.
    static std::vector<BWAPI::UnitType> item_prerequisites(const PlanItem& item);
    // Removes the types of which a unit of any player exists.
    static void drop_existing_types(std::vector<BWAPI::UnitType>& types);
    // Removes the types that a listed BUILD item in the range builds.
    static void drop_planned_types(Items::const_iterator first, Items::const_iterator last,
                                   std::vector<BWAPI::UnitType>& types);
    // Appends a BUILD item per type, in order.
    void add_dependencies(const std::vector<BWAPI::UnitType>& types);
    // Appends a supply Pylon when the listed items need more supply than is free; false when
    // the item is a Pylon that plentiful supply makes excessive. At the game's supply cap no
    // Pylon is appended and every Pylon is excessive.
    bool check_supply(const PlanItem& item);
    bool is_excessive(const PlanItem& item);
    // The supply of the listed TRAIN items, in the host's half units.
    long long listed_units_half_supply() const;

    Items items_;
    // The build requests dispatched whose behaviour has not ended, by id: their buildings are
    // on the way.
    std::map<int, BWAPI::UnitType> on_the_way_;
    bool skip_next_expand_ = false; // every second EXPAND item is left out, across plans
};

} // namespace vorn
