// The case base loader: any text is a case base or an error, the same one whether the text is
// read whole or, as files are, through a window of a few bytes at a time; and what the archive
// library writes for the case base reads back to the same text.
#include <exception>
#include <memory>
#include <sstream>

#include "../FuzzSupport.h"
#include "casebase/Database.h"
#include "casebase/Serialization.h"
#include "pluginlib/BoundedArchive.h"

namespace {

// The case base as text, or the error.
template <class Read>
std::string outcome(Read read) {
    try {
        return read().to_text();
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

vorn::Database through_window(const std::string& text) {
    vorn::ArchiveTokens tokens(vorn::text_source(text), text.size(), 5);
    vorn::BoundedArchive archive(tokens);
    vorn::Database database;
    archive >> database;
    return database;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzzsupport::text_of(data, size);
    fuzzsupport::expect(outcome([&] { return vorn::Database::from_text(input); }) ==
                            outcome([&] { return through_window(input); }),
                        "a text read through a window reads as the whole text");
    vorn::Database database;
    try {
        database = vorn::Database::from_text(input);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string text = database.to_text();
    try {
        fuzzsupport::expect(vorn::Database::from_text(text).to_text() == text,
                            "a written case base reads back the same");
    } catch (const std::exception&) {
        fuzzsupport::broken("a written case base reads back");
    }
    return 0;
}
