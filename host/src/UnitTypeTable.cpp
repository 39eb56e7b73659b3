#include "TypeTables.h"
#include "UnitTypeTableBuilder.h"

namespace BWAPI {
namespace detail {

namespace {
std::vector<UnitTypeInfo> build_unit_type_table() {
    // Ids the game leaves unused keep the default record: an empty name and no figures.
    std::vector<UnitTypeInfo> table(static_cast<size_t>(UnitType::count));
    add_terran_unit_types(table);
    add_zerg_unit_types(table);
    add_protoss_unit_types(table);
    add_hero_unit_types(table);
    add_neutral_unit_types(table);

    put(table, UnitTypes::None, UnitRecord("None", Races::None));
    // The game's group types: names for selections, never units.
    put(table, UnitType(229), UnitRecord("All Units", Races::None));
    put(table, UnitType(230), UnitRecord("Men", Races::None));
    put(table, UnitType(231), UnitRecord("Buildings", Races::None));
    put(table, UnitType(232), UnitRecord("Factories", Races::None));
    put(table, UnitTypes::Unknown, UnitRecord("Unknown", Races::Unknown));
    return table;
}
} // namespace

// Built on first use, so it is ready whenever a type is asked for, even during the static
// initialisation of a plug-in.
const std::vector<UnitTypeInfo>& unit_type_table() {
    static const std::vector<UnitTypeInfo> table = build_unit_type_table();
    return table;
}

} // namespace detail
} // namespace BWAPI
