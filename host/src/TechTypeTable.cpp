// Every tech type of the game: research price and time, and the energy a use costs.
// Abilities that come without research cost nothing and take no time.
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>

#include "TypeTables.h"

namespace BWAPI {
namespace detail {

namespace {
// One row of the literal table below: prices, research time in frames and the energy one use
// costs.
struct TechRow {
    TechType id;
    const char* name;
    Race race;
    int minerals, gas, frames, energy;
    UnitType researched_at; // whatResearches: for free abilities, the unit that has them
};

// Fills one record per id from the rows; any id without a row keeps the defaults and an empty
// name.
std::vector<TechTypeInfo> build_tech_type_table() {
    using namespace UnitTypes;
    using namespace TechTypes;
    // Short race names keep each row on one line.
    const Race T = Races::Terran, Z = Races::Zerg, P = Races::Protoss;
    // clang-format off
    const TechRow rows[] = {
        // id, name, race, minerals, gas, frames, energy, researched at
        {Stim_Packs, "Stim Packs", T, 100, 100, 1200, 0, Terran_Academy},
        {Lockdown, "Lockdown", T, 200, 200, 1500, 100, Terran_Covert_Ops},
        {EMP_Shockwave, "EMP Shockwave", T, 200, 200, 1800, 100, Terran_Science_Facility},
        {Spider_Mines, "Spider Mines", T, 100, 100, 1200, 0, Terran_Machine_Shop},
        {Scanner_Sweep, "Scanner Sweep", T, 0, 0, 0, 50, Terran_Comsat_Station},
        {Tank_Siege_Mode, "Tank Siege Mode", T, 150, 150, 1200, 0, Terran_Machine_Shop},
        {Defensive_Matrix, "Defensive Matrix", T, 0, 0, 0, 100, Terran_Science_Vessel},
        {Irradiate, "Irradiate", T, 200, 200, 1200, 75, Terran_Science_Facility},
        {Yamato_Gun, "Yamato Gun", T, 100, 100, 1800, 150, Terran_Physics_Lab},
        {Cloaking_Field, "Cloaking Field", T, 150, 150, 1500, 25, Terran_Control_Tower},
        {Personnel_Cloaking, "Personnel Cloaking", T, 100, 100, 1200, 25, Terran_Covert_Ops},
        {Burrowing, "Burrowing", Z, 100, 100, 1200, 0, Zerg_Hatchery},
        {Infestation, "Infestation", Z, 0, 0, 0, 0, Zerg_Queen},
        {Spawn_Broodlings, "Spawn Broodlings", Z, 100, 100, 1200, 150, Zerg_Queens_Nest},
        {Dark_Swarm, "Dark Swarm", Z, 0, 0, 0, 100, Zerg_Defiler},
        {Plague, "Plague", Z, 200, 200, 1500, 150, Zerg_Defiler_Mound},
        {Consume, "Consume", Z, 100, 100, 1500, 0, Zerg_Defiler_Mound},
        {Ensnare, "Ensnare", Z, 100, 100, 1200, 75, Zerg_Queens_Nest},
        {Parasite, "Parasite", Z, 0, 0, 0, 75, Zerg_Queen},
        {Psionic_Storm, "Psionic Storm", P, 200, 200, 1800, 75, Protoss_Templar_Archives},
        {Hallucination, "Hallucination", P, 150, 150, 1200, 100, Protoss_Templar_Archives},
        {Recall, "Recall", P, 150, 150, 1800, 150, Protoss_Arbiter_Tribunal},
        {Stasis_Field, "Stasis Field", P, 150, 150, 1500, 100, Protoss_Arbiter_Tribunal},
        {Archon_Warp, "Archon Warp", P, 0, 0, 0, 0, Protoss_High_Templar},
        {Restoration, "Restoration", T, 100, 100, 1200, 50, Terran_Academy},
        {Disruption_Web, "Disruption Web", P, 200, 200, 1200, 125, Protoss_Fleet_Beacon},
        {Mind_Control, "Mind Control", P, 200, 200, 1800, 150, Protoss_Templar_Archives},
        {Dark_Archon_Meld, "Dark Archon Meld", P, 0, 0, 0, 0, Protoss_Dark_Templar},
        {Feedback, "Feedback", P, 0, 0, 0, 50, Protoss_Dark_Archon},
        {Optical_Flare, "Optical Flare", T, 100, 100, 1800, 75, Terran_Academy},
        {Maelstrom, "Maelstrom", P, 100, 100, 1500, 100, Protoss_Templar_Archives},
        {Lurker_Aspect, "Lurker Aspect", Z, 200, 200, 1800, 0, Zerg_Hydralisk_Den},
        {Healing, "Healing", T, 0, 0, 0, 1, Terran_Medic},
        {Nuclear_Strike, "Nuclear Strike", T, 0, 0, 0, 0, Terran_Ghost},
    };
    // clang-format on

    // Ids the game leaves unused keep the default record: no name.
    std::vector<TechTypeInfo> table(static_cast<size_t>(TechType::count));
    // Each row writes the record at its id, so two rows with one id would leave the later one.
    // Stim Packs, for example, gets 100 minerals, 100 gas, 1200 frames, no energy, and the Academy
    // as its researcher.
    for (const TechRow& row : rows) {
        // row.id.getID() must lie below TechType::count, the table's size; no check is made.
        TechTypeInfo& info = table[static_cast<size_t>(row.id.getID())];
        info.name = row.name;
        // Race and researcher are stored as ids, to match the integer fields of TechTypeInfo.
        info.race = row.race.getID();
        info.mineral_price = row.minerals;
        info.gas_price = row.gas;
        info.research_time = row.frames;
        info.energy_used = row.energy;
        // For free abilities this is the unit that has them, such as the Medic for Healing.
        info.what_researches = row.researched_at.getID();
    }
    // None and Unknown have no row; they get names here so getName works for them, and
    // allTechTypes leaves them out by id.
    table[static_cast<size_t>(TechTypes::None.getID())].name = "None";
    table[static_cast<size_t>(TechTypes::Unknown.getID())].name = "Unknown";
    // Unknown is marked with the Unknown race, while None keeps the record's default race id.
    table[static_cast<size_t>(TechTypes::Unknown.getID())].race = Races::Unknown.getID();
    return table;
}
} // namespace

// Built on first use, so it is ready during the static initialisation of a plug-in.
const std::vector<TechTypeInfo>& tech_type_table() {
    // A function-local static is built once, on the first call, and C++11 makes that
    // initialisation thread-safe.
    static const std::vector<TechTypeInfo> table = build_tech_type_table();
    return table;
}

} // namespace detail
} // namespace BWAPI
