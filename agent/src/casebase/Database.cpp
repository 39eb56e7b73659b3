#include "casebase/Database.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include "casebase/Serialization.h"
#include "util/Log.h"

namespace vorn {

Database::Database(const std::string& file) {
    load(file);
}

void Database::load(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "Could not read from: " << file << std::endl;
        return;
    }
    // Read into a fresh database so that a failure half-way leaves nothing half-read behind.
    Database loaded;
    try {
        boost::archive::text_iarchive archive(in);
        archive >> loaded;
    } catch (const std::exception& e) {
        std::cerr << "Could not read from: " << file << std::endl;
        log_info("ERROR: %s while reading %s", e.what(), file.c_str());
        *this = Database();
        return;
    }
    *this = std::move(loaded);
}

void Database::save(const std::string& file) const {
    const std::string temporary = file + ".tmp";
    try {
        std::ofstream out(temporary);
        if (!out) {
            throw std::runtime_error("Could not write file: " + file);
        }
        {
            boost::archive::text_oarchive archive(out);
            archive << *this;
        }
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
