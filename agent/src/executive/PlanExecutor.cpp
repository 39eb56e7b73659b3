/*
 * Picks, removes and tracks the plan items the executive dispatches, keeping the waits_for links
 * consistent as behaviours end. next_index tries three choices in turn: an Assimilator that
 * unblocks gas, then a ready front item, then a later released item that fits the budget. next
 * moves that choice to the front, takes it out and times the first item waiting on it.
 * item_succeeded releases waiters, item_failed drops them transitively, and on_the_way_ feeds the
 * prospect tests.
 */
#include "executive/PlanExecutor.h"

#include <algorithm>
#include <stdexcept>

#include <BWAPI/Game.h>

#include "world/WorldState.h"

namespace vorn {

// The gas check comes before the front test, so an Assimilator can jump ahead of a front item that
// is starved of gas.
std::optional<std::size_t> PlanExecutor::next_index() const {
    if (items_.empty()) {
        return std::nullopt;
    }
    if (const std::optional<std::size_t> gas = gas_first_index()) {
        return gas;
    }
    const PlanItem& front = items_.front();
    if (front.waits_for == -1 && can_execute(front)) {
        return 0;
    }
    // Later items are scanned only when the front waits for something or is a released non-BUILD
    // item that is not ready.
    if (front.kind == PlanItem::BUILD && front.waits_for == -1) {
        return std::nullopt; // nothing is taken ahead of a building that waits only for money
    }
    for (std::size_t i = 1; i < items_.size(); ++i) {
        const PlanItem& item = items_[i];
        if (item.waits_for == -1 && can_skip_ahead(item, static_cast<int>(i)) && can_execute(item)) {
            return i;
        }
    }
    return std::nullopt;
}

bool PlanExecutor::has_next() const {
    return next_index().has_value();
}

PlanItem PlanExecutor::next() {
    if (items_.empty()) {
        throw std::out_of_range("PlanExecutor::next on an empty list");
    }
    // With no choice found, the front item is taken by position anyway.
    const std::size_t index = next_index().value_or(0);
    if (index > 0) {
        const auto chosen = items_.begin() + static_cast<long>(index);
        // Moves only the chosen item to the front and keeps the others' order: for [A,B,C,D] with
        // index 2 the list becomes [C,A,B,D].
        std::rotate(items_.begin(), chosen, chosen + 1);
        BWAPI::Broodwar->printf("Skipping ahead %s", PlanItem::kind_name(items_.front()).c_str());
    }
    const PlanItem item = items_.front();
    items_.erase(items_.begin());
    auto waiter = std::find_if(items_.begin(), items_.end(),
                               [&](const PlanItem& listed) { return listed.waits_for == item.id; });
    if (waiter != items_.end()) {
        // Only the first waiter gets a new wait_until.
        waiter->wait_until = BWAPI::Broodwar->getFrameCount() + WorldState::plan_item_time(item);
    }
    return item;
}

void PlanExecutor::item_succeeded(int id) {
    for (PlanItem& item : items_) {
        if (item.waits_for == id) {
            item.waits_for = -1;
        }
    }
}

std::vector<PlanItem> PlanExecutor::item_failed(int id) {
    std::vector<PlanItem> dropped;
    // Released items have waits_for -1, so failing id -1 would otherwise drop every one of them.
    if (id == -1) {
        return dropped;
    }
    // Worklist: if B waits for the failed A and C waits for B, B is dropped and pushed, then C is
    // dropped.
    std::vector<int> failed{id};
    while (!failed.empty()) {
        const int current = failed.back();
        failed.pop_back();
        for (auto it = items_.begin(); it != items_.end();) {
            if (it->waits_for == current && it->kind == PlanItem::ATTACK) {
                // An attack waits only for its turn: the army goes all the same.
                it->waits_for = -1;
                ++it;
            } else if (it->waits_for == current) {
                // An id of -1 is not pushed, for the same reason as the check above.
                if (it->id != -1) {
                    failed.push_back(it->id);
                }
                dropped.push_back(*it);
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

void PlanExecutor::build_requested(int id, BWAPI::UnitType type) {
    on_the_way_[id] = type;
}

void PlanExecutor::request_ended(int id) {
    on_the_way_.erase(id);
}

void PlanExecutor::remove_item(const PlanItem& item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found != items_.end()) {
        items_.erase(found);
    }
}

} // namespace vorn
