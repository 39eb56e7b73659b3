#pragma once
#include <string>
#include <vector>

#include "casebase/Case.h"

namespace vorn {

// A case base as read from its archive file.
class Database {
public:
    Database() = default;
    // Reads the file; see load.
    explicit Database(const std::string& file);

    // Reads the whole case base from a text archive. A file that cannot be opened is reported
    // on standard error as "Could not read from: <file>" and leaves this database as it was;
    // one that does not hold a readable case base, or is larger than 512 MB, is reported the
    // same way, logged with what is wrong at which byte, and leaves this database empty.
    // Nothing is thrown.
    void load(const std::string& file);
    // The case base of an archive's text; throws std::exception (ArchiveError above all) when
    // the text is not a readable case base.
    static Database from_text(std::string text);
    // The case base of an archive file, read as load reads it; throws std::runtime_error
    // "cannot be opened" when it cannot be opened, and what from_text throws.
    static Database from_file(const std::string& file);

    // Writes the case base as a text archive (for tools and tests; the agent never writes
    // one). The file is replaced only once the whole archive is written. Throws
    // std::runtime_error when it cannot be written.
    void save(const std::string& file) const;
    // The text archive that save writes.
    std::string to_text() const;

    std::vector<Case> cases;
    std::vector<CompositeCase> composites;
    std::vector<std::string> spare_names;
};

} // namespace vorn
