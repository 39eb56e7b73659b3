// The replay reader: any text is a replay or a ReplayError, and a replay's text reads back to
// the same replay.
#include <runner/Replay.h>

#include "../FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runner::Replay replay;
    try {
        replay = runner::parse_replay(fuzzsupport::text_of(data, size), "fuzz.rep");
    } catch (const runner::ReplayError&) {
        return 0;
    }
    const std::string text = runner::format_replay(replay);
    try {
        fuzzsupport::expect(runner::format_replay(runner::parse_replay(text, "again.rep")) == text,
                            "a written replay reads back the same");
    } catch (const runner::ReplayError&) {
        fuzzsupport::broken("a written replay reads back");
    }
    return 0;
}
