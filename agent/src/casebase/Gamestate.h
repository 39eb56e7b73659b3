#pragma once
#include <map>
#include <string>
#include <vector>

namespace vorn {

// A game state: of a stored case, or captured from the running game.
struct Gamestate {
    // One entry of a unit list. A type may occur in several entries; readers add the counts.
    struct Units {
        bool flag = false;
        int count = 0;
        int type = 0; // unit type id
        int spare_a = 0;
        int spare_b = 0;
    };
    // One entry of a base list; only the number of entries is read.
    struct Bases {
        bool flag = false;
        int spare_a = 0;
        int spare_b = 0;
        int spare_c = 0;
    };

    std::string map_name = "NO MAP";
    int frame = 0;
    int race = 0;
    int enemy_race = 0;
    int minerals = 0;
    int gas = 0;
    float mineral_rate = 0.0f;
    float gas_rate = 0.0f;
    int harvesters = 0;
    int enemy_harvesters = 0;
    std::map<int, int> research; // research id to level
    std::map<int, int> enemy_research;
    std::vector<Units> units;     // own units that are not buildings
    std::vector<Units> buildings; // own buildings
    std::vector<Units> enemy_units;
    std::vector<Units> enemy_buildings;
    std::vector<Bases> bases;
    std::vector<Bases> enemy_bases;
};

} // namespace vorn
