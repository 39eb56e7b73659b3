#include "casebase/Database.h"

#include <sstream>
#include <stdexcept>

#include <boost/archive/text_oarchive.hpp>

#include "casebase/CaseBaseFile.h"
#include "casebase/Serialization.h"
#include "fileio/ReplaceFile.h"
#include "pluginlib/ArchiveTokens.h"
#include "pluginlib/BoundedArchive.h"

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
    load_case_base(file, *this, &read_database);
}

Database Database::from_text(std::string text) {
    ArchiveTokens tokens(std::move(text));
    return read_database(tokens);
}

Database Database::from_file(const std::string& file) {
    ArchiveTokens tokens = case_base_tokens(file);
    return read_database(tokens);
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
