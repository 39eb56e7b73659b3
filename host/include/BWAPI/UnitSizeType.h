#pragma once
#include <string>

namespace BWAPI {

// The size class of a unit type, which damage types treat differently.
class UnitSizeType {
public:
    static constexpr int count = 6;
    static constexpr int unknown_id = 5;

    constexpr UnitSizeType() : id_(4) {}
    constexpr explicit UnitSizeType(int id) : id_(id >= 0 && id < count ? id : unknown_id) {}

    int getID() const { return id_; }
    // "Small", "Medium", "Large", ...
    const std::string& getName() const;

    bool operator==(const UnitSizeType& o) const { return id_ == o.id_; }
    bool operator!=(const UnitSizeType& o) const { return id_ != o.id_; }
    bool operator<(const UnitSizeType& o) const { return id_ < o.id_; }

private:
    int id_;
};

namespace UnitSizeTypes {
inline constexpr UnitSizeType Independent{0};
inline constexpr UnitSizeType Small{1};
inline constexpr UnitSizeType Medium{2};
inline constexpr UnitSizeType Large{3};
inline constexpr UnitSizeType None{4};
inline constexpr UnitSizeType Unknown{5};
} // namespace UnitSizeTypes

} // namespace BWAPI
