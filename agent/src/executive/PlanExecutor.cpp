#include "executive/PlanExecutor.h"

#include <algorithm>
#include <stdexcept>

#include <BWAPI/Game.h>

#include "world/WorldState.h"

namespace vorn {

std::optional<std::size_t> PlanExecutor::next_index() const {
    if (items.empty()) {
        return std::nullopt;
    }
    if (const std::optional<std::size_t> gas = gas_first_index()) {
        return gas;
    }
    const PlanItem& front = items.front();
    if (front.waits_for == -1 && can_execute(front)) {
        return 0;
    }
    if (front.kind == PlanItem::BUILD && front.waits_for == -1) {
        return std::nullopt; // nothing is taken ahead of a building that waits only for money
    }
    for (std::size_t i = 1; i < items.size(); ++i) {
        const PlanItem& item = items[i];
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
    if (items.empty()) {
        throw std::out_of_range("PlanExecutor::next on an empty list");
    }
    const std::size_t index = next_index().value_or(0);
    if (index > 0) {
        const auto chosen = items.begin() + static_cast<long>(index);
        std::rotate(items.begin(), chosen, chosen + 1);
        BWAPI::Broodwar->printf("Skipping ahead %s", PlanItem::kind_name(items.front()).c_str());
    }
    const PlanItem item = items.front();
    items.erase(items.begin());
    auto waiter = std::find_if(items.begin(), items.end(),
                               [&](const PlanItem& listed) { return listed.waits_for == item.id; });
    if (waiter != items.end()) {
        waiter->wait_until = BWAPI::Broodwar->getFrameCount() + WorldState::plan_item_time(item);
    }
    return item;
}

void PlanExecutor::item_succeeded(int id) {
    for (PlanItem& item : items) {
        if (item.waits_for == id) {
            item.waits_for = -1;
        }
    }
}

std::vector<PlanItem> PlanExecutor::item_failed(int id) {
    std::vector<PlanItem> dropped;
    if (id == -1) {
        return dropped;
    }
    std::vector<int> failed{id};
    while (!failed.empty()) {
        const int current = failed.back();
        failed.pop_back();
        for (auto it = items.begin(); it != items.end();) {
            if (it->waits_for == current && it->kind == PlanItem::ATTACK) {
                // An attack waits only for its turn: the army goes all the same.
                it->waits_for = -1;
                ++it;
            } else if (it->waits_for == current) {
                if (it->id != -1) {
                    failed.push_back(it->id);
                }
                dropped.push_back(*it);
                it = items.erase(it);
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

void PlanExecutor::remove_item(const PlanItem& item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) {
        items.erase(found);
    }
}

} // namespace vorn
