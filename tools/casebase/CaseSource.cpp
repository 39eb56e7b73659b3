/*
 * Parses the case source text into situations, each with a game state and a list of named plans,
 * and reports the first error as a SourceError that names the file and line. parse_case_source
 * splits the text into lines, drops a trailing CR and anything after '#', and feeds each non-empty
 * word list to a Parser that dispatches on the first word. The Parser treats the last situation in
 * its list as the current one. Starting a new situation, or finishing, closes the previous one: it
 * checks that both race lines are there and that it has at least one plan with items, then derives
 * harvester and base entries from the unit lists. State lines must come before a situation's first
 * plan, and plan items after one. load_case_source reads a file up to a size bound and then parses
 * it.
 */
#include "CaseSource.h"

#include <BWAPI/Race.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "casebase/CaseFlags.h"
#include "fileio/ReadFile.h"

namespace casemaker {

namespace {

using vorn::base_entry;
using vorn::Gamestate;
using vorn::is_base;
using vorn::PlanItem;
using vorn::unit_entry;

// The words of a line, its comment cut off.
std::vector<std::string> words_of(const std::string& line) {
    // Everything from the first '#' on is dropped and the rest is split on whitespace, so "unit 4
    // Protoss Probe # note" gives four words and a line holding only a comment gives none.
    std::istringstream in(line.substr(0, line.find('#')));
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Rejoins the words from index first with single spaces, so multi-word names such as "Protoss
// Probe" come back whole; runs of spaces in the source collapse to one, and a first past the end
// gives an empty string.
std::string joined(const std::vector<std::string>& words, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        text += (i > first ? " " : "") + words[i];
    }
    return text;
}

// The cast to unsigned char keeps isalnum defined for bytes above 127.
bool is_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
}

// Used to compare race names without regard to case, so "protoss" matches the race named
// "Protoss".
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Sums the counts of every entry whose type is a worker; for example, "unit 4 Protoss Probe" alone
// gives 4 harvesters.
int count_workers(const std::vector<Gamestate::Units>& list) {
    int workers = 0;
    for (const Gamestate::Units& entry : list) {
        if (BWAPI::UnitType(entry.type).isWorker()) {
            workers += entry.count;
        }
    }
    return workers;
}

// Adds one entry per base building rather than one per line, so "building 2 Protoss Nexus" gives
// two entries with the given side flag.
std::vector<Gamestate::Bases> bases_of(const std::vector<Gamestate::Units>& buildings, bool own) {
    std::vector<Gamestate::Bases> bases;
    for (const Gamestate::Units& entry : buildings) {
        // Counted as the agent's capture counts them.
        if (is_base(BWAPI::UnitType(entry.type))) {
            bases.insert(bases.end(), static_cast<std::size_t>(entry.count), base_entry(own));
        }
    }
    return bases;
}

// The four unit lists of a situation together; the game holds far fewer units, and the bound
// keeps an absurd count from exhausting memory (each base is an entry of its own).
constexpr long long max_units = 100000;
// A source of the size of the largest case base the agent reads.
constexpr std::size_t max_source_bytes = std::size_t(512) << 20;

// Which unit list a state line fills, and what belongs in it.
struct UnitList {
    // Member pointer to the Gamestate list this keyword appends to.
    std::vector<Gamestate::Units> Gamestate::*list;
    // Whether the listed type must be a building (true) or must not be one (false).
    bool buildings;
    // Side flag handed to unit_entry; it is true for the own lists and false for the enemy lists.
    bool own;
};

// Function-local static tables are built on first use; the keys are the exact keywords a source
// line starts with.
const std::map<std::string, UnitList>& unit_lists() {
    static const std::map<std::string, UnitList> lists = {
        {"unit", {&Gamestate::units, false, true}},
        {"building", {&Gamestate::buildings, true, true}},
        {"enemy_unit", {&Gamestate::enemy_units, false, false}},
        {"enemy_building", {&Gamestate::enemy_buildings, true, false}},
    };
    return lists;
}

// Keywords that set one field through a member pointer; together with map and the race and rate
// fields, each may appear at most once per situation, which the given_ set enforces.
const std::map<std::string, int Gamestate::*>& whole_number_fields() {
    static const std::map<std::string, int Gamestate::*> fields = {
        {"frame", &Gamestate::frame}, {"minerals", &Gamestate::minerals}, {"gas", &Gamestate::gas}};
    return fields;
}

const std::map<std::string, float Gamestate::*>& rate_fields() {
    static const std::map<std::string, float Gamestate::*> fields = {
        {"mineral_rate", &Gamestate::mineral_rate}, {"gas_rate", &Gamestate::gas_rate}};
    return fields;
}

const std::map<std::string, int Gamestate::*>& race_fields() {
    static const std::map<std::string, int Gamestate::*> fields = {{"race", &Gamestate::race},
                                                                   {"enemy_race", &Gamestate::enemy_race}};
    return fields;
}

// Research lines fill a map from upgrade id to level; unlike the fields above, these keywords may
// repeat, but each upgrade may appear only once.
const std::map<std::string, std::map<int, int> Gamestate::*>& research_fields() {
    static const std::map<std::string, std::map<int, int> Gamestate::*> fields = {
        {"research", &Gamestate::research}, {"enemy_research", &Gamestate::enemy_research}};
    return fields;
}

// Plan items that take no values after the keyword.
const std::map<std::string, PlanItem::Kind>& plain_items() {
    static const std::map<std::string, PlanItem::Kind> items = {{"attack", PlanItem::ATTACK},
                                                                {"defend", PlanItem::DEFEND},
                                                                {"expand", PlanItem::EXPAND},
                                                                {"scout", PlanItem::SCOUT}};
    return items;
}

bool is_plan_item(const std::string& keyword) {
    return keyword == "build" || keyword == "train" || keyword == "upgrade" ||
           plain_items().count(keyword) > 0;
}

// map is tested by name because it has no table: it is the only state line that takes free text.
bool is_state_line(const std::string& keyword) {
    return keyword == "map" || unit_lists().count(keyword) || whole_number_fields().count(keyword) ||
           rate_fields().count(keyword) || race_fields().count(keyword) || research_fields().count(keyword);
}

// Reads a source one line at a time, in file order. Its state is the list of situations (the
// current one is the last), whether one is open, and the line numbers that later error messages
// point back to.
class Parser {
public:
    explicit Parser(std::string file_name) : file_(std::move(file_name)) {}

    // words is never empty, because the caller skips blank lines; line_ is set first so that any
    // fail() during this line reports this line's number.
    void read_line(int number, const std::vector<std::string>& words) {
        line_ = number;
        const std::string& keyword = words.front();
        if (keyword == "situation") {
            begin_situation(words);
        } else if (keyword == "plan") {
            begin_variant(words);
        } else if (is_state_line(keyword)) {
            read_state_line(words);
        } else if (is_plan_item(keyword)) {
            read_plan_item(words);
        } else {
            fail("unknown keyword '" + keyword + "'");
        }
    }

    // Closes the last situation so its checks run too; situations_ is moved out, so this is meant
    // to be called once, at the end.
    std::vector<Situation> finish() {
        end_situation();
        if (situations_.empty()) {
            throw SourceError(file_ + ": holds no situation");
        }
        return std::move(situations_);
    }

private:
    // fail reports the line being read; fail_at reports a remembered line, for faults found only
    // later, such as an empty plan noticed when the next plan begins.
    [[noreturn]] void fail(const std::string& message) const {
        throw SourceError(file_ + ":" + std::to_string(line_) + ": " + message);
    }
    [[noreturn]] void fail_at(int line, const std::string& message) const {
        throw SourceError(file_ + ":" + std::to_string(line) + ": " + message);
    }

    Situation& situation() { return situations_.back(); }

    // Exactly one word must follow the keyword: "plan p" is accepted, while "plan my plan" fails
    // because it has three words.
    std::string read_name(const std::vector<std::string>& words) const {
        if (words.size() != 2) {
            fail("'" + words[0] + "' needs one name (letters, digits, '-', '_' or '.')");
        }
        const std::string& name = words[1];
        if (!std::all_of(name.begin(), name.end(), is_name_char)) {
            fail("'" + name + "' is not a name: use letters, digits, '-', '_' or '.'");
        }
        return name;
    }

    // The previous situation is closed first, so its errors are reported before this line's name
    // is checked; situation_lines_ spans the whole file and remembers the first line of each name
    // for the duplicate message.
    void begin_situation(const std::vector<std::string>& words) {
        end_situation();
        std::string name = read_name(words);
        auto [known, fresh] = situation_lines_.emplace(name, line_);
        if (!fresh) {
            fail("situation '" + name + "' is already defined on line " + std::to_string(known->second));
        }
        situations_.push_back(Situation{name, Gamestate(), {}});
        situation_line_ = line_;
        given_.clear();
        units_listed_ = 0;
        in_situation_ = true;
    }

    // A plan name only has to be unique within its situation; the same plan name may appear under
    // different situations.
    void begin_variant(const std::vector<std::string>& words) {
        require_situation(words[0]);
        end_variant();
        std::string name = read_name(words);
        for (const Variant& variant : situation().variants) {
            if (variant.name == name) {
                fail("situation '" + situation().name + "' already has a plan '" + name + "'");
            }
        }
        situation().variants.push_back(Variant{name, {}});
        variant_line_ = line_;
    }

    // Runs when the next plan or situation starts, or at the end of the file, and blames the
    // plan's own line rather than the current one.
    void end_variant() {
        if (in_situation_ && !situation().variants.empty() && situation().variants.back().plan.empty()) {
            fail_at(variant_line_, "plan '" + situation().variants.back().name + "' has no items");
        }
    }

    // Harvesters and bases are derived here, after every state line is in, so unit and building
    // lines may come in any order; the race check requires both race and enemy_race.
    void end_situation() {
        if (!in_situation_) {
            return;
        }
        end_variant();
        Situation& current = situation();
        for (const auto& [keyword, field] : race_fields()) {
            if (!given_.count(keyword)) {
                fail_at(situation_line_, "situation '" + current.name + "' has no '" + keyword + "' line");
            }
        }
        if (current.variants.empty()) {
            fail_at(situation_line_, "situation '" + current.name + "' has no plan");
        }
        Gamestate& state = current.state;
        state.harvesters = count_workers(state.units);
        state.enemy_harvesters = count_workers(state.enemy_units);
        state.bases = bases_of(state.buildings, true);
        state.enemy_bases = bases_of(state.enemy_buildings, false);
        in_situation_ = false;
    }

    void require_situation(const std::string& keyword) const {
        if (!in_situation_) {
            fail("'" + keyword + "' outside a situation: begin one with 'situation NAME'");
        }
    }

    void require_values(const std::vector<std::string>& words, std::size_t at_least,
                        const std::string& form) const {
        if (words.size() < at_least + 1) {
            fail("'" + words[0] + "' needs " + form);
        }
    }

    void require_exactly(const std::vector<std::string>& words, std::size_t count,
                         const std::string& form) const {
        if (words.size() != count + 1) {
            fail("'" + words[0] + "' needs " + form);
        }
    }

    // given_ is cleared in begin_situation, so the once-only rule applies per situation.
    void once(const std::string& keyword) {
        if (!given_.insert(keyword).second) {
            fail("'" + keyword + "' is given twice in situation '" + situation().name + "'");
        }
    }

    // from_chars must consume the whole text, so "4x" fails, "-1" fails the minimum check, and a
    // value too large for int fails with an error code; a leading '+' is not accepted.
    int whole_number(const std::string& keyword, const std::string& text, int least) const {
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < least) {
            fail("'" + keyword + "' needs a whole number of at least " + std::to_string(least) + ", not '" +
                 text + "'");
        }
        return value;
    }

    // "inf" and "nan" parse successfully but are rejected by the isfinite check; "0.65" is
    // accepted.
    float rate(const std::string& keyword, const std::string& text) const {
        float value = 0.0f;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            value < 0.0f) {
            fail("'" + keyword + "' needs a number of at least 0 (such as 0.65), not '" + text + "'");
        }
        return value;
    }

    // A name is accepted only if it maps to a member of the full unit type set that is neither
    // Unknown nor None.
    BWAPI::UnitType unit_type(const std::string& name) const {
        BWAPI::UnitType type = BWAPI::UnitTypes::getUnitType(name);
        if (!BWAPI::UnitTypes::allUnitTypes().count(type) || type == BWAPI::UnitTypes::Unknown ||
            type == BWAPI::UnitTypes::None) {
            fail("unknown unit type '" + name + "' (write the game's name, such as 'Protoss Zealot')");
        }
        return type;
    }

    BWAPI::UpgradeType upgrade_type(const std::string& name) const {
        BWAPI::UpgradeType type = BWAPI::UpgradeTypes::getUpgradeType(name);
        if (!BWAPI::UpgradeTypes::allUpgradeTypes().count(type)) {
            fail("unknown upgrade '" + name + "' (write the game's name, such as 'Singularity Charge')");
        }
        return type;
    }

    BWAPI::Race race(const std::string& name) const {
        BWAPI::Race race = BWAPI::Races::getRace(name);
        // Any unknown name gives the race Unknown; only the name "Unknown" itself means it.
        if (lower(race.getName()) != lower(name)) {
            fail("unknown race '" + name + "' (Protoss, Terran, Zerg, Random or Unknown)");
        }
        return race;
    }

    // Only reached through is_state_line, so the keyword is map or belongs to one of the tables
    // checked below.
    void read_state_line(const std::vector<std::string>& words) {
        const std::string& keyword = words[0];
        require_situation(keyword);
        if (!situation().variants.empty()) {
            // A state line after a plan is rejected, so a plan can never be given before all of
            // its situation's state.
            fail("'" + keyword + "' is a state line: the state comes before the situation's first plan");
        }
        Gamestate& state = situation().state;
        if (keyword == "map") {
            require_values(words, 1, "a map name");
            once(keyword);
            state.map_name = joined(words, 1);
        } else if (auto list = unit_lists().find(keyword); list != unit_lists().end()) {
            read_units(words, state.*(list->second.list), list->second);
        } else if (auto field = whole_number_fields().find(keyword); field != whole_number_fields().end()) {
            require_exactly(words, 1, "one whole number");
            once(keyword);
            state.*(field->second) = whole_number(keyword, words[1], 0);
        } else if (auto rate_field = rate_fields().find(keyword); rate_field != rate_fields().end()) {
            require_exactly(words, 1, "one number (per frame)");
            once(keyword);
            state.*(rate_field->second) = rate(keyword, words[1]);
        } else if (auto race_field = race_fields().find(keyword); race_field != race_fields().end()) {
            require_exactly(words, 1, "one race");
            once(keyword);
            state.*(race_field->second) = race(words[1]).getID();
        } else {
            // Every other state keyword is handled above, so the only remaining one is a research
            // keyword, and at() always finds it.
            read_research(words, state.*(research_fields().at(keyword)));
        }
    }

    void read_units(const std::vector<std::string>& words, std::vector<Gamestate::Units>& list,
                    const UnitList& kind) {
        // The count must be at least 1; it is added to the running total before the type is
        // checked.
        require_values(words, 2, "a count and a unit type, such as '4 Protoss Probe'");
        int count = whole_number(words[0], words[1], 1);
        // The total spans all four unit lists of the current situation and is reset by
        // begin_situation; it is a long long so that repeated large int counts cannot overflow
        // before the bound is tested.
        units_listed_ += count;
        if (units_listed_ > max_units) {
            fail("situation '" + situation().name + "' lists more than " + std::to_string(max_units) +
                 " units and buildings");
        }
        std::string name = joined(words, 2);
        BWAPI::UnitType type = unit_type(name);
        // The message names the list on the same side that would accept the type, for example
        // 'enemy_unit' for a non-building given on an 'enemy_building' line.
        if (type.isBuilding() != kind.buildings) {
            fail(kind.buildings ? "'" + name + "' is not a building: list it with '" +
                                      (words[0] == "building" ? "unit" : "enemy_unit") + "'"
                                : "'" + name + "' is a building: list it with '" +
                                      (words[0] == "unit" ? "building" : "enemy_building") + "'");
        }
        // Flagged as the agent's capture flags them.
        list.push_back(unit_entry(type, count, kind.own));
    }

    void read_research(const std::vector<std::string>& words, std::map<int, int>& levels) const {
        require_values(words, 2, "a level and an upgrade, such as '1 Singularity Charge'");
        int level = whole_number(words[0], words[1], 1);
        std::string name = joined(words, 2);
        // emplace refuses a second entry for the same upgrade within one list; the same upgrade
        // may still appear in both research and enemy_research.
        if (!levels.emplace(upgrade_type(name).getID(), level).second) {
            fail("'" + name + "' is listed twice in '" + words[0] + "'");
        }
    }

    // A plan item needs an open situation with at least one plan, and it goes into the most
    // recently begun plan.
    void read_plan_item(const std::vector<std::string>& words) {
        const std::string& keyword = words[0];
        require_situation(keyword);
        if (situation().variants.empty()) {
            fail("'" + keyword + "' is a plan item: begin a plan with 'plan NAME' first");
        }
        PlanItem item;
        if (keyword == "build") {
            require_values(words, 1, "a building, such as 'Protoss Gateway'");
            std::string name = joined(words, 1);
            BWAPI::UnitType type = unit_type(name);
            if (!type.isBuilding()) {
                fail("'build' needs a building; '" + name + "' is a unit: use 'train'");
            }
            item.kind = PlanItem::BUILD;
            item.build.type = type.getID();
        } else if (keyword == "train") {
            require_values(words, 2, "a count and a unit type, such as '2 Protoss Dragoon'");
            int count = whole_number(keyword, words[1], 1);
            std::string name = joined(words, 2);
            BWAPI::UnitType type = unit_type(name);
            if (type.isBuilding()) {
                fail("'train' needs a unit; '" + name + "' is a building: use 'build'");
            }
            item.kind = PlanItem::TRAIN;
            item.train.type = type.getID();
            item.train.count = count;
        } else if (keyword == "upgrade") {
            require_values(words, 1, "an upgrade, such as 'Singularity Charge'");
            item.kind = PlanItem::UPGRADE;
            item.upgrade.type = upgrade_type(joined(words, 1)).getID();
        } else {
            // attack, defend, expand and scout must stand alone on their line.
            require_exactly(words, 0, "no values");
            item.kind = plain_items().at(keyword);
        }
        situation().variants.back().plan.push_back(item);
    }

    std::string file_;
    int line_ = 0;
    std::vector<Situation> situations_;
    // Maps each situation name to the line that defined it, for the duplicate-name message.
    std::map<std::string, int> situation_lines_;
    bool in_situation_ = false;
    // Line of the current 'situation' keyword, used when that situation's checks fail at close.
    int situation_line_ = 0;
    // Line of the current 'plan' keyword, used when that plan turns out to be empty.
    int variant_line_ = 0;
    std::set<std::string> given_; // the once-only state lines of the current situation
    long long units_listed_ = 0;
};

} // namespace

// Line numbers start at 1 and count every line, including blank and comment-only ones, so a
// reported number matches the line in the file; the CR is stripped so that CRLF files parse the
// same way.
std::vector<Situation> parse_case_source(const std::string& text, const std::string& file_name) {
    Parser parser(file_name);
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> words = words_of(line);
        if (!words.empty()) {
            parser.read_line(number, words);
        }
    }
    return parser.finish();
}

// The read is bounded by max_source_bytes; if the read fails, the SourceError is the path followed
// by the reader's reason, and nothing is parsed.
std::vector<Situation> load_case_source(const std::string& path) {
    const fileio::ReadResult read = fileio::read_regular_file(path, max_source_bytes);
    if (!read.ok()) {
        throw SourceError(path + ": " + read.reason);
    }
    return parse_case_source(read.text, path);
}

} // namespace casemaker
