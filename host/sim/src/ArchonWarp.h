#pragma once
// The Archon warp (and Dark Archon meld): two templars walk together; the one that received the
// order morphs into an incomplete Archon and the other is destroyed.
namespace sim::detail {

class SimUnit;
class World;

class ArchonWarp {
public:
    explicit ArchonWarp(World& world);

    // A templar's frame under the warp order.
    void update(SimUnit& templar);

private:
    World& world_;
};

} // namespace sim::detail
