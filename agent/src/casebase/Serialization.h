#pragma once
// The archive layout of the case base: one serialize per type, shared by reading and
// writing, listing the fields in archive order. Every type is stored by value, untracked,
// with class version 0.
#include <cstddef>
#include <utility>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include "casebase/Case.h"
#include "casebase/Database.h"
#include "casebase/Gamestate.h"
#include "casebase/PlanItem.h"

namespace vorn {

namespace archive_detail {

// The library's own vector loader sizes the vector from the stored count before reading any
// element, so one damaged count can ask for gigabytes. The vectors of case-base records are
// read element by element instead: a damaged count runs into the end of the file and fails
// there. The layout is the library's: count, item version, elements.
template <class Archive, class T>
void save_records(Archive& ar, const std::vector<T>& items) {
    const boost::serialization::collection_size_type count(items.size());
    ar << BOOST_SERIALIZATION_NVP(count);
    const boost::serialization::item_version_type item_version(boost::serialization::version<T>::value);
    ar << BOOST_SERIALIZATION_NVP(item_version);
    for (const T& item : items) {
        ar << boost::serialization::make_nvp("item", item);
    }
}

template <class Archive, class T>
void load_records(Archive& ar, std::vector<T>& items) {
    boost::serialization::collection_size_type count;
    ar >> BOOST_SERIALIZATION_NVP(count);
    boost::serialization::item_version_type item_version(0);
    if (boost::serialization::library_version_type(3) < ar.get_library_version()) {
        ar >> BOOST_SERIALIZATION_NVP(item_version);
    }
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
        T item;
        ar >> boost::serialization::make_nvp("item", item);
        items.push_back(std::move(item));
        ar.reset_object_address(&items.back(), &item);
    }
}

// Every type of the case base is at class version 0; a file that stores a newer layout is one
// this reader does not know.
inline void expect_version_zero(const unsigned int version) {
    if (version != 0) {
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
    }
}

template <class Archive, class T>
void serialize_records(Archive& ar, std::vector<T>& items, const unsigned int version) {
    expect_version_zero(version);
    if constexpr (Archive::is_saving::value) {
        save_records(ar, static_cast<const std::vector<T>&>(items));
    } else {
        load_records(ar, items);
    }
}

} // namespace archive_detail

// Found by argument-dependent lookup; more specialised than the library's vector overload.
template <class Archive>
void serialize(Archive& ar, std::vector<PlanItem>& items, const unsigned int version) {
    archive_detail::serialize_records(ar, items, version);
}
template <class Archive>
void serialize(Archive& ar, std::vector<Gamestate::Units>& items, const unsigned int version) {
    archive_detail::serialize_records(ar, items, version);
}
template <class Archive>
void serialize(Archive& ar, std::vector<Gamestate::Bases>& items, const unsigned int version) {
    archive_detail::serialize_records(ar, items, version);
}
template <class Archive>
void serialize(Archive& ar, std::vector<Case>& items, const unsigned int version) {
    archive_detail::serialize_records(ar, items, version);
}
template <class Archive>
void serialize(Archive& ar, std::vector<CompositeCase>& items, const unsigned int version) {
    archive_detail::serialize_records(ar, items, version);
}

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
    ar& item.kind;
    ar& item.build;
    ar& item.train;
    ar& item.upgrade;
    ar& item.attack;
    ar& item.defend;
    ar& item.expand;
    ar& item.scout;
    ar& item.id;
    ar& item.wait_until;
    ar& item.waits_for;
}

template <class Archive>
void serialize(Archive& ar, Gamestate::Units& entry, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& entry.flag;
    ar& entry.count;
    ar& entry.type;
    ar& entry.spare_a;
    ar& entry.spare_b;
}

template <class Archive>
void serialize(Archive& ar, Gamestate::Bases& entry, const unsigned int version) {
    archive_detail::expect_version_zero(version);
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
    ar& boost::serialization::base_object<Case>(composite);
    ar& composite.children;
}

template <class Archive>
void serialize(Archive& ar, Database& database, const unsigned int version) {
    archive_detail::expect_version_zero(version);
    ar& database.cases;
    ar& database.composites;
    ar& database.spare_names;
}

} // namespace vorn
