/*
 * Defines how plan items, game states, cases and the whole database appear in an archive, as free
 * serialize templates that serve both writing and reading. Each one checks the class version, then
 * hands its fields to the archive with operator&, so the order of those lines is the file format.
 * Nested types go through their own serialize. A Database archive thus walks down through cases
 * and composites to states, unit entries and plan items.
 */
#pragma once
// The archive layout of the case base: one serialize per type, shared by the archive library's
// writer and the project's bounded reader (pluginlib/BoundedArchive.h), listing the fields in
// archive order. Every type is stored by value, untracked, with class version 0.
#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "casebase/Case.h"
#include "casebase/Database.h"
#include "casebase/Gamestate.h"
#include "casebase/PlanItem.h"

namespace vorn {

namespace archive_detail {

// Every type of the case base is at class version 0; a file that stores a newer layout is one
// this reader does not know.
inline void expect_version_zero(const unsigned int version) {
    // Any nonzero version stops the read with an unsupported-class-version archive_exception
    // before any field is touched.
    if (version != 0) {
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
    }
}

} // namespace archive_detail

template <class Archive>
void serialize(Archive& ar, PlanItem::Build& record, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& record.type;
}
template <class Archive>
void serialize(Archive& ar, PlanItem::Train& record, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& record.type;
    ar& record.count;
}
template <class Archive>
void serialize(Archive& ar, PlanItem::Upgrade& record, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& record.type;
}
template <class Archive>
void serialize(Archive& ar, PlanItem::Attack& record, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& record.value;
}
template <class Archive>
void serialize(Archive& ar, PlanItem::Defend& record, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& record.value;
}
template <class Archive>
void serialize(Archive& ar, PlanItem::Expand& record, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& record.value;
}
template <class Archive>
void serialize(Archive& ar, PlanItem::Scout& record, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& record.value;
}

template <class Archive>
void serialize(Archive& ar, PlanItem& item, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    // The kind goes first; all seven kind records follow whatever the kind, so every item stores
    // the same fields.
    ar& item.kind;
    ar& item.build;
    ar& item.train;
    ar& item.upgrade;
    ar& item.attack;
    ar& item.defend;
    ar& item.expand;
    ar& item.scout;
    // Id and waits come after the records; operator== ignores them, but they are kept in the
    // archive.
    ar& item.id;
    ar& item.wait_until;
    ar& item.waits_for;
}

template <class Archive>
void serialize(Archive& ar, Gamestate::Units& entry, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    // All five fields are stored, though only count and type are read by the agent.
    ar& entry.flag;
    ar& entry.count;
    ar& entry.type;
    ar& entry.spare_a;
    ar& entry.spare_b;
}

template <class Archive>
void serialize(Archive& ar, Gamestate::Bases& entry, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    // Base entries are stored whole, though only how many there are is read.
    ar& entry.flag;
    ar& entry.spare_a;
    ar& entry.spare_b;
    ar& entry.spare_c;
}

template <class Archive>
void serialize(Archive& ar, Gamestate& state, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& state.map_name;
    ar& state.frame;
    ar& state.race;
    ar& state.enemy_race;
    ar& state.minerals;
    ar& state.gas;
    ar& state.mineral_rate;
    ar& state.gas_rate;
    ar& state.harvesters;
    ar& state.enemy_harvesters;
    // Maps go through the library's map support, as an entry count followed by key and level
    // pairs.
    ar& state.research;
    ar& state.enemy_research;
    ar& state.units;
    ar& state.buildings;
    ar& state.enemy_units;
    ar& state.enemy_buildings;
    ar& state.bases;
    ar& state.enemy_bases;
}

// The last three fields are stored in another order than they are declared.
template <class Archive>
void serialize(Archive& ar, Case& stored, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    // This sequence is the file's layout, so moving a line would misread the case bases written
    // before the move.
    ar& stored.state;
    ar& stored.plan;
    ar& stored.spare_plan;
    ar& stored.spare_a;
    ar& stored.spare_b;
    ar& stored.spare_c;
    ar& stored.spare_d;
    ar& stored.name;
    ar& stored.child_name;
    ar& stored.spare_flag;
    ar& stored.spare_counts;
}

template <class Archive>
void serialize(Archive& ar, CompositeCase& composite, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    // The Case fields come first, in Case's own order, followed by the children.
    ar& boost::serialization::base_object<Case>(composite);
    ar& composite.children;
}

template <class Archive>
void serialize(Archive& ar, Database& database, const unsigned int version) {
    // Cases, then composites, then the spare names.
    archive_detail::expect_version_zero(version);
    ar& database.cases;
    ar& database.composites;
    ar& database.spare_names;
}

} // namespace vorn
