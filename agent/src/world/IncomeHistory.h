#pragma once
#include <deque>

namespace vorn {

// The positive gains of the own mineral and gas stock, one sample per frame that saw a rise,
// kept for a sliding window of frames. A frame in which spending outweighs gathering records
// nothing, so a rate is the income net of spending.
struct IncomeHistory {
    struct Sample {
        int frame;
        int amount;
    };
    using Samples = std::deque<Sample>;

    static constexpr int window = 1440;

    int last_minerals = 50;
    int last_gas = 0;
    Samples mineral_gains; // oldest first
    Samples gas_gains;     // oldest first

    // Records this frame's gains from the own player of the running game.
    void update();
    // Records the gains of the stocks seen at a frame against the last stocks seen.
    void record(int frame, int minerals, int gas);
    // Resources per frame: the kept gains divided by the window length, whatever span they cover.
    static float rate(const Samples& gains);
};

} // namespace vorn
