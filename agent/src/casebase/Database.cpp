#include "casebase/Database.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <boost/archive/text_oarchive.hpp>

#include "archive/ArchiveTokens.h"
#include "archive/BoundedArchive.h"
#include "casebase/Serialization.h"
#include "util/Log.h"

namespace vorn {

namespace {

// Three times the largest case bases made so far (100,000 cases take about 160 MB); a larger
// file is damaged or not a case base.
constexpr std::size_t max_case_base_bytes = std::size_t(512) << 20;

} // namespace

Database::Database(const std::string& file) {
    load(file);
}

void Database::load(const std::string& file) {
    try {
        std::string text;
        if (!read_archive_file(file, max_case_base_bytes, text)) {
            std::cerr << "Could not read from: " << file << std::endl;
            return;
        }
        *this = from_text(std::move(text));
    } catch (const std::exception& e) {
        std::cerr << "Could not read from: " << file << std::endl;
        log_info("ERROR: %s while reading %s", e.what(), file.c_str());
        *this = Database();
    }
}

Database Database::from_text(std::string text) {
    ArchiveTokens tokens(std::move(text));
    BoundedArchive archive(tokens);
    Database loaded;
    archive >> loaded;
    return loaded;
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
    const std::string temporary = file + ".tmp";
    try {
        std::ofstream out(temporary);
        if (!out) {
            throw std::runtime_error("Could not write file: " + file);
        }
        out << to_text();
        out.close();
        if (!out) {
            throw std::runtime_error("Could not write file: " + file);
        }
        if (std::rename(temporary.c_str(), file.c_str()) != 0) {
            throw std::runtime_error("Could not write file: " + file);
        }
    } catch (...) {
        // The old file, if any, stays untouched; only the unfinished copy goes.
        std::remove(temporary.c_str());
        throw;
    }
}

} // namespace vorn
