/*
 * Reads a case base archive in one pass. Scanner walks the database's cases, composites and names
 * in archive order. Each object first goes through class_information, which reads the tracking
 * flag and class version only the first time its class appears. Fields go into two reusable
 * ScannedCase buffers that are handed to the visitor as each case ends; fields the visitor does
 * not get are still read and dropped, so the token position stays right. innermost_ tracks the
 * nearest enclosing project type so errors can name it.
 */
#include "casebase/CaseBaseScanner.h"

#include <climits>
#include <string>

namespace vorn {

namespace {

// Every class the archive holds. The first object of each is preceded by its class
// information (tracking flag and class version); later ones are not.
enum class Stored {
    database,
    case_list,
    stored_case,
    gamestate,
    level_map,
    level_pair,
    unit_list,
    units,
    base_list,
    bases,
    plan,
    plan_item,
    build,
    train,
    upgrade,
    attack,
    defend,
    expand,
    scout,
    count_map,
    count_pair,
    composite_list,
    composite_case,
    name_list,
    // The last entry counts the classes and sizes seen_.
    classes
};

class Scanner {
public:
    Scanner(ArchiveTokens& tokens, CaseBaseVisitor& visitor) : tokens_(tokens), visitor_(visitor) {}

    void database() {
        try {
            // The three lists are read in the order the archive stores them; changing the order
            // would misread every later token.
            object(Stored::database, "vorn::Database", [&] {
                cases();
                composites();
                names();
            });
        } catch (const ArchiveError& e) {
            // object() does not reset innermost_ when an error passes through it, so here it still
            // names the object the error arose in, and the message gains for example " in a
            // vorn::PlanItem". An error outside every object is rethrown unchanged.
            if (innermost_ == nullptr) {
                throw;
            }
            throw ArchiveError(std::string(e.what()) + " in a " + innermost_);
        }
    }

private:
    // `name` is the project's type whose class version must be 0; null for the library's
    // containers, whose versions are not checked.
    void class_information(Stored stored, const char* name) {
        // One flag per class: once set, later objects of that class carry no class information to
        // read.
        bool& seen = seen_[static_cast<int>(stored)];
        if (seen) {
            return;
        }
        // An archive with tracked objects is refused at the first class that says so.
        if (tokens_.boolean("a tracking flag")) {
            throw ArchiveError("the archive stores tracked objects, which this reader does not read");
        }
        // The version must fit an unsigned int; only the project's types insist on 0.
        const unsigned long long version = tokens_.unsigned_integer("a class version", UINT_MAX);
        if (name != nullptr && version != 0) {
            throw ArchiveError("class version " + std::to_string(version) + " of a " + name +
                               " is not one this reader knows");
        }
        seen = true;
    }

    // An object of one of the project's types; errors inside it name it.
    template <class Fields>
    void object(Stored stored, const char* name, Fields fields) {
        class_information(stored, name);
        // Saving the outer name and restoring it after the fields lets a nested object, such as a
        // PlanItem inside a Case, name itself while it is read and hand the name back to its
        // parent afterwards.
        const char* const outer = innermost_;
        innermost_ = name;
        fields();
        innermost_ = outer;
    }

    // A vector's or map's class information, count and item version.
    std::size_t collection(Stored stored) {
        class_information(stored, nullptr);
        const std::size_t count = tokens_.count("a collection's count");
        // The item version appears only when the token reader says the archive has one; its value
        // is dropped.
        if (tokens_.has_item_versions()) {
            tokens_.unsigned_integer("an item version", UINT_MAX);
        }
        return count;
    }

    // The bounds are the int range, so the cast keeps the value.
    int integer() { return static_cast<int>(tokens_.integer("an integer", INT_MIN, INT_MAX)); }
    bool boolean() { return tokens_.boolean("a bool"); }
    float single() { return tokens_.single("a float"); }
    std::string string() { return tokens_.string("a string"); }

    void cases() {
        const std::size_t count = collection(Stored::case_list);
        // The bytes left let the visitor cap what it reserves when the count is damaged.
        visitor_.begin_cases(count, tokens_.bytes_left());
        for (std::size_t i = 0; i < count; ++i) {
            // own_ is overwritten for every case, so the visitor must copy what it keeps before
            // the next one is read.
            stored_case(own_);
            visitor_.stored_case(own_);
        }
    }

    void composites() {
        const std::size_t count = collection(Stored::composite_list);
        visitor_.begin_composites(count, tokens_.bytes_left());
        for (std::size_t i = 0; i < count; ++i) {
            object(Stored::composite_case, "vorn::CompositeCase", [&] {
                stored_case(own_);
                // The children's list shares the case_list class with the top-level cases, whose
                // class information cases() has already read, so only the count and item version
                // are read here.
                const std::size_t children = collection(Stored::case_list);
                visitor_.composite(own_, children);
                for (std::size_t j = 0; j < children; ++j) {
                    // A separate buffer keeps own_ unchanged while the children are read.
                    stored_case(child_);
                    visitor_.child(child_);
                }
            });
        }
    }

    void names() {
        const std::size_t count = collection(Stored::name_list);
        for (std::size_t i = 0; i < count; ++i) {
            string();
        }
    }

    // Fields in archive order: the last three are stored in another order than declared.
    void stored_case(ScannedCase& into) {
        object(Stored::stored_case, "vorn::Case", [&] {
            gamestate(into.state);
            plan(&into.plan);
            plan(nullptr); // the spare plan
            // The four spare ints are read and dropped.
            for (int spare = 0; spare < 4; ++spare) {
                integer();
            }
            into.name = string();
            // The child's name, the spare flag and the spare counts follow the name in the archive
            // and are all dropped.
            string(); // the child's name
            boolean();
            spare_counts();
        });
    }

    void gamestate(ScannedState& into) {
        object(Stored::gamestate, "vorn::Gamestate", [&] {
            // The map's name is read to move past it; ScannedState keeps no map.
            string(); // the map's name
            into.frame = integer();
            into.race = integer();
            into.enemy_race = integer();
            into.minerals = integer();
            into.gas = integer();
            // The rates are stored as floats and read as singles.
            into.mineral_rate = single();
            into.gas_rate = single();
            into.harvesters = integer();
            into.enemy_harvesters = integer();
            research(into.research);
            research(into.enemy_research);
            unit_list(into.units);
            unit_list(into.buildings);
            unit_list(into.enemy_units);
            unit_list(into.enemy_buildings);
            into.bases = base_list();
            into.enemy_bases = base_list();
        });
    }

    void research(std::vector<ResearchLevel>& into) {
        into.clear();
        const std::size_t count = collection(Stored::level_map);
        for (std::size_t i = 0; i < count; ++i) {
            // A pair carries class information only before the first pair of any level map is
            // read.
            class_information(Stored::level_pair, nullptr);
            const int key = integer();
            const int level = integer();
            into.push_back({key, level});
        }
        settle_research(into);
    }

    void unit_list(std::vector<UnitCount>& into) {
        into.clear();
        const std::size_t count = collection(Stored::unit_list);
        for (std::size_t i = 0; i < count; ++i) {
            object(Stored::units, "vorn::Gamestate::Units", [&] {
                // Of each record only the count and the type are kept; the flag and the two
                // trailing ints are dropped.
                boolean();
                const int units = integer();
                const int type = integer();
                integer();
                integer();
                into.push_back({units, type});
            });
        }
    }

    std::size_t base_list() {
        const std::size_t count = collection(Stored::base_list);
        for (std::size_t i = 0; i < count; ++i) {
            object(Stored::bases, "vorn::Gamestate::Bases", [&] {
                boolean();
                integer();
                integer();
                integer();
            });
        }
        // Only the number of bases is kept.
        return count;
    }

    // A plan into `into`, or read past when it is null.
    void plan(std::vector<PlanItem>* into) {
        if (into) {
            into->clear();
        }
        const std::size_t count = collection(Stored::plan);
        for (std::size_t i = 0; i < count; ++i) {
            // Each item is read in full even when the plan is being skipped, so the tokens after
            // it stay aligned.
            PlanItem item;
            plan_item(item);
            if (into) {
                into->push_back(item);
            }
        }
    }

    void plan_item(PlanItem& item) {
        object(Stored::plan_item, "vorn::PlanItem", [&] {
            item.kind = static_cast<PlanItem::Kind>(integer());
            // Every item stores all seven kind records, whatever its kind.
            record(Stored::build, "vorn::PlanItem::Build", item.build.type);
            object(Stored::train, "vorn::PlanItem::Train", [&] {
                item.train.type = integer();
                item.train.count = integer();
            });
            record(Stored::upgrade, "vorn::PlanItem::Upgrade", item.upgrade.type);
            record(Stored::attack, "vorn::PlanItem::Attack", item.attack.value);
            record(Stored::defend, "vorn::PlanItem::Defend", item.defend.value);
            record(Stored::expand, "vorn::PlanItem::Expand", item.expand.value);
            record(Stored::scout, "vorn::PlanItem::Scout", item.scout.value);
            item.id = integer();
            item.wait_until = integer();
            item.waits_for = integer();
        });
    }

    // A kind record of a plan item: one int.
    void record(Stored stored, const char* name, int& value) {
        object(stored, name, [&] { value = integer(); });
    }

    void spare_counts() {
        const std::size_t count = collection(Stored::count_map);
        for (std::size_t i = 0; i < count; ++i) {
            // A pair carries class information only before the first pair; each name and count is
            // dropped.
            class_information(Stored::count_pair, nullptr);
            string();
            integer();
        }
    }

    ArchiveTokens& tokens_;
    CaseBaseVisitor& visitor_;
    // All false at the start, so each class's first object reads its class information.
    bool seen_[static_cast<int>(Stored::classes)] = {};
    // The innermost of the project's objects being read, named in errors.
    const char* innermost_ = nullptr;
    // Room for a case and for a composite's child, used again for every case.
    ScannedCase own_;
    ScannedCase child_;
};

} // namespace

void scan_case_base(ArchiveTokens& tokens, CaseBaseVisitor& visitor) {
    // The archive header comes before the database object and is read first.
    tokens.header();
    Scanner(tokens, visitor).database();
}

} // namespace vorn
