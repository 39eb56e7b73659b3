#include "executive/PlanExecutor.h"

#include <algorithm>
#include <stdexcept>

#include <BWAPI/Game.h>

#include "world/WorldState.h"

namespace vorn {

bool PlanExecutor::has_next() {
    if (items.empty()) {
        return false;
    }
    if (bring_gas_first()) {
        return true;
    }
    const PlanItem& front = items.front();
    if (front.waits_for == -1 && can_execute(front)) {
        return true;
    }
    if (front.kind == PlanItem::BUILD && front.waits_for == -1) {
        return false; // nothing is taken ahead of a building that waits only for money
    }
    for (size_t i = 1; i < items.size(); ++i) {
        const PlanItem& item = items[i];
        if (item.waits_for == -1 && can_skip_ahead(item, static_cast<int>(i)) && can_execute(item)) {
            std::rotate(items.begin(), items.begin() + static_cast<long>(i),
                        items.begin() + static_cast<long>(i) + 1);
            BWAPI::Broodwar->printf("Skipping ahead %s", PlanItem::kind_name(items.front()).c_str());
            return true;
        }
    }
    return false;
}

PlanItem PlanExecutor::next() {
    if (items.empty()) {
        throw std::out_of_range("PlanExecutor::next on an empty list");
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
