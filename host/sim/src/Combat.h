#pragma once
// Fights: units attack what they are ordered to, attack-moves engage what they meet, and idle
// armed units fight enemies that come within their reach.
namespace sim::detail {

class SimUnit;
class World;

class Combat {
public:
    explicit Combat(World& world);

    // A completed unit's frame while idle or under an attack order.
    void update(SimUnit& unit);
    bool can_target(const SimUnit& attacker, const SimUnit& target) const;
    // The reach of the attacker's weapon against the target, in pixels.
    int weapon_range(const SimUnit& attacker, const SimUnit& target) const;

private:
    World& world_;
};

} // namespace sim::detail
