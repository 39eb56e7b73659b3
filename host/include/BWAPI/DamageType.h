#pragma once
#include <string>

namespace BWAPI {

// The kind of damage a weapon deals; with the target's size it sets the share that reaches
// the target's hit points.
class DamageType {
public:
    static constexpr int count = 7;
    static constexpr int unknown_id = 6;

    constexpr DamageType() : id_(5) {}
    constexpr explicit DamageType(int id) : id_(id >= 0 && id < count ? id : unknown_id) {}

    int getID() const { return id_; }
    // "Explosive", "Concussive", "Normal", ...
    const std::string& getName() const;

    bool operator==(const DamageType& o) const { return id_ == o.id_; }
    bool operator!=(const DamageType& o) const { return id_ != o.id_; }
    bool operator<(const DamageType& o) const { return id_ < o.id_; }

private:
    int id_;
};

namespace DamageTypes {
inline constexpr DamageType Independent{0};
inline constexpr DamageType Explosive{1};
inline constexpr DamageType Concussive{2};
inline constexpr DamageType Normal{3};
inline constexpr DamageType Ignore_Armor{4};
inline constexpr DamageType None{5};
inline constexpr DamageType Unknown{6};
} // namespace DamageTypes

} // namespace BWAPI
