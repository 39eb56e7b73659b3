// The reader of the index of traced replays: any text gives the keys before its damage, and a
// written index reads back whole.
#include "../FuzzSupport.h"
#include "files/TraceIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> keys;
    vorn::parse_trace_index(fuzzsupport::text_of(data, size), keys);
    std::vector<std::string> again;
    fuzzsupport::expect(vorn::parse_trace_index(vorn::format_trace_index(keys), again).empty() &&
                            again == keys,
                        "a written index reads back whole");
    return 0;
}
