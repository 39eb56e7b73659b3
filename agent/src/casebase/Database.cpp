#include "casebase/Database.h"

#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <boost/archive/text_oarchive.hpp>

#include "casebase/CaseBaseFile.h"
#include "casebase/Serialization.h"
#include "fileio/ReplaceFile.h"
#include "pluginlib/ArchiveTokens.h"
#include "pluginlib/BoundedArchive.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {

Database read_database(ArchiveTokens& tokens) {
    BoundedArchive archive(tokens);
    Database loaded;
    archive >> loaded;
    return loaded;
}

} // namespace

Database::Database(const std::string& file) {
    load(file);
}

void Database::load(const std::string& file) {
    try {
        std::optional<ArchiveTokens> tokens = open_case_base_file(file);
        if (!tokens) {
            std::cerr << "Could not read from: " << file << std::endl;
            return;
        }
        *this = read_database(*tokens);
    } catch (const std::exception& e) {
        std::cerr << "Could not read from: " << file << std::endl;
        log_info("ERROR: %s while reading %s", e.what(), file.c_str());
        *this = Database();
    }
}

Database Database::from_text(std::string text) {
    ArchiveTokens tokens(std::move(text));
    return read_database(tokens);
}

Database Database::from_file(const std::string& file) {
    std::optional<ArchiveTokens> tokens = open_case_base_file(file);
    if (!tokens) {
        throw std::runtime_error("cannot be opened");
    }
    return read_database(*tokens);
}

std::string Database::to_text() const {
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << *this;
    } // the archive ends with its end of line
    return out.str();
}

void Database::save(const std::string& file) const {
    // The old file, if any, stays untouched when the new one cannot be written whole.
    if (!fileio::replace_file(file, to_text()).empty()) {
        throw std::runtime_error("Could not write file: " + file);
    }
}

} // namespace vorn
