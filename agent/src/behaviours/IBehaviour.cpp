/*
 * Default implementations for behaviours: lifecycle hooks and parent reactions that do nothing or
 * report Running, the tick frame around update, unit bookkeeping that walks the subtree, and the
 * tree display. tick prunes dead units, runs update, then draws and pulls the children's outboxes
 * into this one, so a message climbs one level per tick of its parent. succeed and fail both end
 * with on_end, and finish picks between them from the state a subclass reports.
 */
#include "behaviours/IBehaviour.h"

#include <exception>
#include <stdexcept>

#include <BWAPI/Game.h>

#include "messages/UnitsReleasedMessage.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {
// The game's text colour code that marks a behaviour whose units the player has selected.
const char* const selected_prefix = "\x06";
constexpr int tree_line_height = 8;
constexpr int tree_indent = 5;
} // namespace

IBehaviour::IBehaviour(MyUnitGroup units, Children children)
    : children(std::move(children)), units(std::move(units)) {}

// Resetting in a loop fixes destruction to list order instead of leaving the order to the vector's
// destructor.
IBehaviour::~IBehaviour() {
    for (std::unique_ptr<IBehaviour>& child : children) {
        child.reset();
    }
}

void IBehaviour::draw() {}

std::string IBehaviour::name() {
    return std::string("struct vorn::") + class_name;
}

void IBehaviour::on_start() {}
void IBehaviour::on_success() {}
void IBehaviour::on_failure() {}
void IBehaviour::on_end() {}

BehaviourResult IBehaviour::child_succeeded(IBehaviour*) {
    return result_of(Running);
}

BehaviourResult IBehaviour::child_failed(IBehaviour*) {
    return result_of(Running);
}

void IBehaviour::units_added(const MyUnitGroup&) {}
void IBehaviour::units_removed(const MyUnitGroup&) {}

// The group is updated before the hook runs, so units_added already finds the new units in units.
void IBehaviour::add_units(const MyUnitGroup& added) {
    units.add_all(added);
    units_added(added);
}

void IBehaviour::remove_units(const MyUnitGroup& removed) {
    units.remove_all(removed);
    units_removed(removed);
    for (const std::unique_ptr<IBehaviour>& child : children) {
        if (child) {
            child->remove_units(removed);
        }
    }
}

BehaviourResult IBehaviour::tick() {
    pre_tick();
    BehaviourResult result;
    try {
        result = update();
    } catch (const std::exception& e) {
        // The rethrow skips post_tick, so this frame's child messages stay in their outboxes until
        // a later tick collects them.
        throw std::runtime_error("Error in " + name() + ": " + e.what() + "\n");
    }
    post_tick();
    return result;
}

void IBehaviour::pre_tick() {
    units.remove_dead();
}

void IBehaviour::post_tick() {
    draw();
    for (const std::unique_ptr<IBehaviour>& child : children) {
        if (!child) {
            continue;
        }
        for (const Message& message : child->outbox) {
            log_info("Copying msg with id %d from %s up to %s", message.id, child->name().c_str(),
                     name().c_str());
            outbox.push_back(message);
        }
        child->outbox.clear();
    }
}

void IBehaviour::release_units(const MyUnitGroup& released) {
    units.remove_all(released);
    outbox.push_back(UnitsReleasedMessage{released}.to_message());
}

void IBehaviour::fail() {
    on_failure();
    on_end();
}

void IBehaviour::succeed() {
    on_success();
    on_end();
}

// A Running state triggers neither hook and only yields the result.
BehaviourResult IBehaviour::finish(BehaviourState state) {
    if (state == Success) {
        succeed();
    } else if (state == Failure) {
        fail();
    }
    return result_of(state);
}

int IBehaviour::draw_tree(int x, int y, int depth) {
    const char* prefix = units.has_selected_unit() ? selected_prefix : "";
    BWAPI::Broodwar->drawTextScreen(x + tree_indent * depth, y, "%s%s: %d", prefix, name().c_str(), id);
    int lines = 1;
    for (const std::unique_ptr<IBehaviour>& child : children) {
        if (child) {
            // Each child starts below all lines drawn so far. A root whose first child has one
            // child draws at y, y+8 and y+16, puts the second child at y+24, and returns 4.
            lines += child->draw_tree(x, y + tree_line_height * lines, depth + 1);
        }
    }
    return lines;
}

} // namespace vorn
