/*
 * Reads each TechType property from the record for its id in the shared tech table.
 */
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>

#include "TypeTables.h"

namespace BWAPI {

using detail::tech_type_table;

namespace {
const detail::TechTypeInfo& info(int id) {
    // No bounds check: id must lie below TechType::count.
    return tech_type_table()[static_cast<size_t>(id)];
}
} // namespace

const std::string& TechType::getName() const {
    return info(id_).name;
}
Race TechType::getRace() const {
    return Race(info(id_).race);
}
int TechType::mineralPrice() const {
    return info(id_).mineral_price;
}
int TechType::gasPrice() const {
    return info(id_).gas_price;
}
int TechType::researchTime() const {
    return info(id_).research_time;
}
int TechType::energyUsed() const {
    return info(id_).energy_used;
}
UnitType TechType::whatResearches() const {
    return UnitType(info(id_).what_researches);
}

const std::set<TechType>& TechTypes::allTechTypes() {
    static const std::set<TechType> all = [] {
        std::set<TechType> s;
        for (int id = 0; id < TechType::count; ++id) {
            // Built once, on the first call, from every id with a name, leaving out None and
            // Unknown, so ids the table leaves unused are skipped.
            if (id != TechTypes::None.getID() && id != TechTypes::Unknown.getID() && !info(id).name.empty()) {
                s.insert(TechType(id));
            }
        }
        return s;
    }();
    return all;
}

} // namespace BWAPI
