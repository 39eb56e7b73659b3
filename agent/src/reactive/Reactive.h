#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include "behaviours/RootBehaviour.h"
#include "messages/ILayer.h"
#include "messages/Message.h"
#include "units/MyUnitGroup.h"

namespace vorn {

class MessageHub;

// The lowest layer: it owns the behaviour tree and is the only creator of behaviours for the
// executive. Each frame it turns the executive's requests into changes of the tree (new
// behaviours, units taken out of it or handed to a behaviour), ticks the tree, sends what the
// tree reports up to the executive and draws the tree on the screen.
class Reactive : public ILayer {
public:
    // The hub is not owned and outlives the layer.
    explicit Reactive(MessageHub* hub);

    void init() override {}
    // Drains the inbox (every message of it, in arrival order), ticks the tree, sends the
    // tree's messages up and draws the tree at (440, 25). A message with a missing key or a
    // value of another type throws at once: that message is lost, the later ones wait for
    // the next update, and the tree is neither ticked nor drawn in this one. A spawn that
    // is refused throws the same way, after reporting the request's end as a Failure.
    void update() override;
    void unit_created(BWAPI::Unit*) override {}

    // The spawns. Each builds one top-level behaviour, sets its id, starts it and attaches it
    // to the root, where it is first ticked in the same update. A spawn whose behaviour cannot
    // be built or started throws and leaves nothing behind: what it had built is destroyed,
    // and a build or train request's price, set aside by the executive, is free again.
    void spawn_train(BWAPI::UnitType type, const MyUnitGroup& producer, int id);
    void spawn_harvest(const MyUnitGroup& harvesters, const MyUnitGroup& minerals, int id);
    // Positions::Unknown lets the layer reserve a site near the own start location.
    void spawn_build(BWAPI::UnitType type, const MyUnitGroup& worker, int id, BWAPI::Position location);
    // The top-level behaviour (the Reaver wrapper) and the attack inside it both carry the id:
    // the executive learns when the attack is over, or that it was refused, and may give it units.
    void spawn_attack(const MyUnitGroup& units, int id, BWAPI::Position target);
    void spawn_scout(const MyUnitGroup& units, int id, std::vector<BWAPI::Position> locations);
    void spawn_expand(const MyUnitGroup& worker, int id, BWAPI::TilePosition location);
    // An attack-move, so the units fight what they meet on the way.
    void spawn_move_to(const MyUnitGroup& units, int id, BWAPI::Position target);
    void spawn_archon(const MyUnitGroup& units, int id);

    RootBehaviour& tree() { return root; }

private:
    void handle_messages();
    void handle_message(const Message& message);
    // Reads the request's keys in its kind's order and runs its spawn (SpawnRequests.cpp).
    void handle_spawn(const Message& message);
    // Runs the spawn; when it throws, the request (unless its id is -1) is reported as a
    // Failure before the exception goes on, so the executive never waits for it.
    void run_spawn(int reported_id, const std::function<void()>& spawn);
    void report_refused(int id);
    // Sets the id, starts the behaviour and appends it to the root's children.
    void attach(std::unique_ptr<IBehaviour> behaviour, int id);
    void send_messages_up();

    MessageHub* hub;
    RootBehaviour root;
};

} // namespace vorn
