// The agent's ini reader and writer: any text is a record or an unknown-key error, and what
// the record writes reads back to the same record.
#include <sstream>
#include <stdexcept>

#include "../FuzzSupport.h"
#include "config/Ini.h"

namespace {

std::string written(const vorn::ini& record) {
    std::ostringstream out;
    record.write(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::ini record;
    try {
        std::istringstream in(fuzzsupport::text_of(data, size));
        record.read(in);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string text = written(record);
    vorn::ini again;
    try {
        std::istringstream in(text);
        again.read(in);
    } catch (const std::runtime_error&) {
        fuzzsupport::broken("what ini writes reads back");
    }
    fuzzsupport::expect(written(again) == text, "what ini writes reads back to the same record");
    return 0;
}
