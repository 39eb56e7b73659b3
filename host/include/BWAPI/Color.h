#pragma once

namespace BWAPI {

// A colour of the game's 256-entry palette, by index, for the plug-ins' drawings. gamehost's
// pictures know only the colours named in Colors and draw any other index in magenta.
class Color {
public:
    constexpr Color() : id_(0) {}
    constexpr explicit Color(int id) : id_(id) {}
    int getID() const { return id_; }
    bool operator==(const Color& o) const { return id_ == o.id_; }
    bool operator!=(const Color& o) const { return id_ != o.id_; }

private:
    int id_;
};

// Palette indices of the game.
namespace Colors {
inline constexpr Color Red{111};
inline constexpr Color Blue{165};
inline constexpr Color Teal{159};
inline constexpr Color Purple{164};
inline constexpr Color Orange{179};
inline constexpr Color Brown{19};
inline constexpr Color White{255};
inline constexpr Color Yellow{135};
inline constexpr Color Green{117};
inline constexpr Color Cyan{128};
inline constexpr Color Black{0};
inline constexpr Color Grey{74};
} // namespace Colors

} // namespace BWAPI
