/*
 * Tracks how fast the own mineral and gas stocks grow. update hands the host's stocks to record,
 * and record_one compares each stock with the last one seen. It keeps a positive difference as a
 * sample and drops samples older than the window. rate sums a list's samples over the full window
 * length.
 */
#include "world/IncomeHistory.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>

#include <algorithm>
#include <climits>

namespace vorn {

namespace {
void record_one(IncomeHistory::Samples& gains, int& last, int frame, int stock) {
    // The baseline moves even on a drop, so spending is never counted later as income.
    long long gain = static_cast<long long>(stock) - last;
    last = stock;
    if (gain > 0) {
        gains.push_back({frame, static_cast<int>(std::min<long long>(gain, INT_MAX))});
    }
    // A sample exactly one window old still counts.
    long long oldest_kept = static_cast<long long>(frame) - IncomeHistory::window;
    // At frame 2000 with a window of 1440, a sample from frame 560 stays and one from frame 559
    // goes.
    while (!gains.empty() && gains.front().frame < oldest_kept) {
        gains.pop_front();
    }
}
} // namespace

void IncomeHistory::update() {
    BWAPI::Player* self = BWAPI::Broodwar ? BWAPI::Broodwar->self() : nullptr;
    if (!self) {
        return; // a replay has no own player
    }
    record(BWAPI::Broodwar->getFrameCount(), self->minerals(), self->gas());
}

void IncomeHistory::record(int frame, int minerals, int gas) {
    record_one(mineral_gains, last_minerals, frame, minerals);
    record_one(gas_gains, last_gas, frame, gas);
}

float IncomeHistory::rate(const Samples& gains) {
    long long total = 0;
    for (const Sample& sample : gains) {
        total += sample.amount;
    }
    // Early in a game this still divides by 1440: gains of 720 over the first 100 frames give 0.5.
    return static_cast<float>(static_cast<double>(total) / static_cast<double>(window));
}

} // namespace vorn
