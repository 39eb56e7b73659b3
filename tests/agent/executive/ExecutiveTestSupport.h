/*
 * Helpers for the executive tests: they wire two inert layers into a message hub so that what the
 * upper one sends can be drained from the lower one's queue, read log and screen output back as
 * plain strings, and build PlanItem values field by field. The PlanItem builders leave id and
 * waits_for at -1 unless given, and each kind's builder starts from item_of and fills only that
 * kind's part.
 */
#pragma once
// Shared by the executive's tests: a hub with a stand-in for the executive and the layer below
// it, the log lines written, and the screen lines printed.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "../../support/TinyGame.h"
#include "casebase/PlanItem.h"
#include "messages/ILayer.h"
#include "messages/Message.h"
#include "messages/MessageHub.h"

namespace executive_test {

// Satisfies ILayer with empty hooks, so a test can register endpoints with the hub and inspect
// their queues without any layer reacting to messages.
class QuietLayer : public vorn::ILayer {
public:
    void init() override {}
    void update() override {}
    void unit_created(BWAPI::Unit*) override {}
};

// The executive (the sender) above the layer that receives what it sends down.
struct TwoLayers {
    vorn::MessageHub hub;
    QuietLayer executive;
    QuietLayer below;

    TwoLayers() {
        hub.add_layer(&executive);
        hub.add_layer(&below);
    }

    // Drains every message queued for the lower layer in arrival order; receive takes each one off
    // the queue, so a second call returns only what was sent after the first.
    std::vector<vorn::Message> sent_down() {
        std::vector<vorn::Message> messages;
        while (hub.pending(&below) > 0) {
            messages.push_back(hub.receive(&below));
        }
        return messages;
    }
};

// The messages of the log file, without their "INFO(frame): " prefix.
inline std::vector<std::string> log_messages(const testsupport::ScopedWorkDir& dir) {
    std::istringstream in(dir.read("bwapi-data/logs/vorn.log"));
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(in, line)) {
        // Cuts at the first ': ' only, so a message that itself contains ': ' keeps its own.
        messages.push_back(line.substr(line.find(": ") + 2));
    }
    return messages;
}

inline std::vector<std::string> printed(const sim::SimGame& game) {
    std::vector<std::string> texts;
    for (const sim::ScreenLine& line : game.printed_lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

// Compares whole lines exactly: a line that merely contains the text does not count.
inline bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// id and waits_for default to -1, which the tests use for an item with no id and for one that
// waits on nothing.
inline vorn::PlanItem item_of(vorn::PlanItem::Kind kind, int id = -1, int waits_for = -1) {
    vorn::PlanItem item;
    item.kind = kind;
    item.id = id;
    item.waits_for = waits_for;
    return item;
}

inline vorn::PlanItem build_of(BWAPI::UnitType type, int id = -1, int waits_for = -1) {
    vorn::PlanItem item = item_of(vorn::PlanItem::BUILD, id, waits_for);
    item.build.type = type.getID();
    return item;
}

inline vorn::PlanItem train_of(BWAPI::UnitType type, int count = 1, int id = -1, int waits_for = -1) {
    vorn::PlanItem item = item_of(vorn::PlanItem::TRAIN, id, waits_for);
    item.train.type = type.getID();
    item.train.count = count;
    return item;
}

inline vorn::PlanItem upgrade_of(BWAPI::UpgradeType type) {
    vorn::PlanItem item = item_of(vorn::PlanItem::UPGRADE);
    item.upgrade.type = type.getID();
    return item;
}

inline std::vector<int> ids_of(const std::vector<vorn::PlanItem>& items) {
    std::vector<int> ids;
    for (const vorn::PlanItem& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

} // namespace executive_test
