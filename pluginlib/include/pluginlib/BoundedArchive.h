#pragma once
// Loads objects from a text archive through their own serialize operations, the ones that the
// archive library's writer uses, so both sides share one list of fields. Every count and
// length is checked against the bytes left before anything is allocated. A vector reserves room
// for the items its count announces, but never more bytes than the text has left: a damaged
// count costs at most the text's size once, and a sound one gets its items without regrowth.
//
// It reads what the library writes for values stored by value and never tracked: class
// information (tracking flag and class version) before the first object of every class,
// collections as count, item version (from library version 4 on) and items, map entries as
// pairs, strings as length and bytes, and primitive values in decimal.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/core/demangle.hpp>
#include <boost/serialization/serialization.hpp>

#include "pluginlib/ArchiveTokens.h"

namespace vorn {

class BoundedArchive {
public:
    using is_loading = std::true_type;
    using is_saving = std::false_type;

    // Reads the archive's header from the tokens.
    explicit BoundedArchive(ArchiveTokens& tokens) : tokens_(tokens) { tokens_.header(); }

    template <class T>
    BoundedArchive& operator&(T& value) {
        load(value);
        return *this;
    }
    template <class T>
    BoundedArchive& operator>>(T& value) {
        load(value);
        return *this;
    }

    // A vector<T> too large to hold is read in one pass, its items one by one: begin_vector
    // reads the vector's class information (before the first vector<T>), collection_count its
    // count (returned) and item version, and then the caller reads each item with >>.
    template <class T>
    void begin_vector() {
        class_version<std::vector<T>>();
    }
    std::size_t collection_count() {
        const std::size_t count = tokens_.count("a collection's count");
        if (tokens_.has_item_versions()) {
            tokens_.unsigned_integer("an item version", std::numeric_limits<unsigned int>::max());
        }
        return count;
    }

private:
    template <class T>
    struct is_vector : std::false_type {};
    template <class T>
    struct is_vector<std::vector<T>> : std::true_type {};
    template <class T>
    struct is_map : std::false_type {};
    template <class K, class V>
    struct is_map<std::map<K, V>> : std::true_type {};

    template <class T>
    void load(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            value = tokens_.boolean("a bool");
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            load(number);
            value = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            value = static_cast<T>(
                tokens_.integer("an integer", std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(tokens_.unsigned_integer("an integer", std::numeric_limits<T>::max()));
        } else if constexpr (std::is_same_v<T, float>) {
            value = tokens_.single("a float");
        } else if constexpr (std::is_same_v<T, double>) {
            value = tokens_.real("a double");
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = tokens_.string("a string");
        } else if constexpr (is_vector<T>::value) {
            load_vector(value);
        } else if constexpr (is_map<T>::value) {
            load_map(value);
        } else {
            static_assert(std::is_class_v<T>, "a type the archive does not know");
            const unsigned int version = class_version<T>();
            try {
                boost::serialization::serialize_adl(*this, value, version);
            } catch (const ArchiveError& e) {
                // The innermost object being read is named once, as the place of the damage.
                if (damage_placed_) {
                    throw;
                }
                damage_placed_ = true;
                throw ArchiveError(std::string(e.what()) + " in a " +
                                   boost::core::demangle(typeid(T).name()));
            }
        }
    }

    // Tracking flag and class version before the first object of a class; later objects of the
    // class have the version of the first.
    template <class T>
    unsigned int class_version() {
        const std::size_t slot = class_slot<T>();
        if (slot >= class_versions_.size()) {
            class_versions_.resize(slot + 1);
        }
        std::optional<unsigned int>& version = class_versions_[slot];
        if (!version) {
            if (tokens_.boolean("a tracking flag")) {
                throw ArchiveError("the archive stores tracked objects, which this reader does not read");
            }
            version = static_cast<unsigned int>(
                tokens_.unsigned_integer("a class version", std::numeric_limits<unsigned int>::max()));
        }
        return *version;
    }

    // A small number for every class read, the same in every archive: where its version is
    // kept. Objects are read by the million, so their class is found by index, not by name.
    template <class T>
    static std::size_t class_slot() {
        static const std::size_t slot = next_class_slot();
        return slot;
    }
    static std::size_t next_class_slot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }

    template <class T>
    void load_vector(std::vector<T>& items) {
        class_version<std::vector<T>>();
        const std::size_t count = collection_count();
        items.clear();
        items.reserve(std::min(count, tokens_.bytes_left() / sizeof(T)));
        for (std::size_t i = 0; i < count; ++i) {
            load(items.emplace_back());
        }
    }

    template <class K, class V>
    void load_map(std::map<K, V>& entries) {
        class_version<std::map<K, V>>();
        const std::size_t count = collection_count();
        entries.clear();
        for (std::size_t i = 0; i < count; ++i) {
            class_version<std::pair<const K, V>>();
            K key{};
            V mapped{};
            load(key);
            load(mapped);
            entries.emplace_hint(entries.end(), std::move(key), std::move(mapped));
        }
    }

    ArchiveTokens& tokens_;
    std::vector<std::optional<unsigned int>> class_versions_; // by class_slot; none before the first object
    bool damage_placed_ = false;
};

} // namespace vorn
