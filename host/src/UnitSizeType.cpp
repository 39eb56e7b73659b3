/*
 * Maps a size type's id to its display name through a fixed array built on first call; the id must
 * lie below UnitSizeType::count.
 */
#include <BWAPI/UnitSizeType.h>

#include <array>

namespace BWAPI {

const std::string& UnitSizeType::getName() const {
    static const std::array<std::string, UnitSizeType::count> names = {"Independent", "Small", "Medium",
                                                                       "Large",       "None",  "Unknown"};
    return names[static_cast<std::size_t>(id_)];
}

} // namespace BWAPI
