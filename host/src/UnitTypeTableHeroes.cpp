// The campaign heroes: named and raced so that maps and replays holding them read sensibly,
// but not priced or produced, since no game of ours trains them.
#include "UnitTypeTableBuilder.h"

namespace BWAPI {
namespace detail {

namespace {
// One row per hero: the id it is stored at, its name and race, and whether it flies; nothing else
// is recorded for it.
struct HeroRow {
    int id;
    const char* name;
    Race race;
    bool flyer;
};

// clang-format off
constexpr HeroRow heroes[] = {
    {10, "Hero Gui Montag", Races::Terran, false},
    {16, "Hero Sarah Kerrigan", Races::Terran, false},
    {17, "Hero Alan Schezar", Races::Terran, false},
    {18, "Hero Alan Schezar Turret", Races::Terran, false},
    {19, "Hero Jim Raynor Vulture", Races::Terran, false},
    {20, "Hero Jim Raynor Marine", Races::Terran, false},
    {21, "Hero Tom Kazansky", Races::Terran, true},
    {22, "Hero Magellan", Races::Terran, true},
    {23, "Hero Edmund Duke Tank Mode", Races::Terran, false},
    {24, "Hero Edmund Duke Tank Mode Turret", Races::Terran, false},
    {25, "Hero Edmund Duke Siege Mode", Races::Terran, false},
    {26, "Hero Edmund Duke Siege Mode Turret", Races::Terran, false},
    {27, "Hero Arcturus Mengsk", Races::Terran, true},
    {28, "Hero Hyperion", Races::Terran, true},
    {29, "Hero Norad II", Races::Terran, true},
    {48, "Hero Torrasque", Races::Zerg, false},
    {49, "Hero Matriarch", Races::Zerg, true},
    {51, "Hero Infested Kerrigan", Races::Zerg, false},
    {52, "Hero Unclean One", Races::Zerg, false},
    {53, "Hero Hunter Killer", Races::Zerg, false},
    {54, "Hero Devouring One", Races::Zerg, false},
    {55, "Hero Kukulza Mutalisk", Races::Zerg, true},
    {56, "Hero Kukulza Guardian", Races::Zerg, true},
    {57, "Hero Yggdrasill", Races::Zerg, true},
    {74, "Hero Dark Templar", Races::Protoss, false},
    {75, "Hero Zeratul", Races::Protoss, false},
    {76, "Hero Tassadar Zeratul Archon", Races::Protoss, false},
    {77, "Hero Fenix Zealot", Races::Protoss, false},
    {78, "Hero Fenix Dragoon", Races::Protoss, false},
    {79, "Hero Tassadar", Races::Protoss, false},
    {80, "Hero Mojo", Races::Protoss, true},
    {81, "Hero Warbringer", Races::Protoss, false},
    {82, "Hero Gantrithor", Races::Protoss, true},
    {86, "Hero Danimoth", Races::Protoss, true},
    {87, "Hero Aldaris", Races::Protoss, false},
    {88, "Hero Artanis", Races::Protoss, true},
    {98, "Hero Raszagal", Races::Protoss, false},
    {99, "Hero Samir Duran", Races::Terran, false},
    {100, "Hero Alexei Stukov", Races::Terran, false},
    {102, "Hero Gerard DuGalle", Races::Terran, true},
    {104, "Hero Infested Duran", Races::Zerg, false},
};
// clang-format on
} // namespace

// Each hero gets only a name, a race and the Hero flag, plus Flyer where marked, so price, supply,
// durability, weapons and speed stay at the record's defaults. With no speed() call CanMove is
// never set, so every hero reports canMove false, and with no weapons canAttack is false too. The
// ids are explicit, so the array's order does not matter, but each must differ from every id
// another filler writes or put's assert fires.
void add_hero_unit_types(std::vector<UnitTypeInfo>& table) {
    for (const HeroRow& hero : heroes) {
        // The flyer choice yields 0u rather than 0 so both branches are unsigned and the combined
        // flags stay unsigned.
        put(table, UnitType(hero.id),
            UnitRecord(hero.name, hero.race).flags(Hero | (hero.flyer ? Flyer : 0u)));
    }
}

} // namespace detail
} // namespace BWAPI
