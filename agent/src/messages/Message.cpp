/*
 * Stores and fetches message values in the map shared by all copies of a Message. The typed reads
 * throw bad_any_cast when the key is absent or holds another type, while get returns an empty any.
 */
#include "messages/Message.h"

#include <stdexcept>

namespace vorn {

// Overwrites any earlier value under the same key, through the shared map, so every copy of the
// message sees it.
void Message::set(std::string key, boost::any value) {
    (*data)[std::move(key)] = std::move(value);
}

void Message::set_string(std::string key, std::string text) {
    set(std::move(key), boost::any(std::move(text)));
}

boost::any Message::get(std::string key) const {
    try {
        auto it = data->find(key);
        return it == data->end() ? boost::any() : it->second;
    } catch (const std::exception&) {
        log_info("ERROR when getting key %s", key.c_str());
        throw std::runtime_error("ERROR when getting key " + key);
    }
}

std::string Message::get_string(std::string key) const {
    auto it = data->find(key);
    // any_cast on a pointer yields null on a type mismatch instead of throwing, so a missing key
    // and a mistyped one reach the same log-and-throw path.
    const std::string* text = it == data->end() ? nullptr : boost::any_cast<std::string>(&it->second);
    if (!text) {
        log_info("Bad string cast with key %s", key.c_str());
        throw boost::bad_any_cast();
    }
    return *text;
}

} // namespace vorn
