// The case base loader: any text is a case base or an error, and what the archive library
// writes for the case base reads back to the same text.
#include <exception>

#include "../FuzzSupport.h"
#include "casebase/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::Database database;
    try {
        database = vorn::Database::from_text(fuzzsupport::text_of(data, size));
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
