// The reader of the terrain analysis cache. The text is read as it is, and once more with its
// checksum line made to fit, so that the fuzzer reaches the reader behind the checksum; an
// accepted cache writes the same text again.
#include <Cache.h>
#include <common/Hash.h>

#include "../FuzzSupport.h"

namespace {

// The fingerprint that the text itself names, so that the reader goes past it.
std::uint64_t named_fingerprint(const std::string& text) {
    const std::size_t at = text.find("fingerprint ");
    std::uint64_t value = 0;
    for (std::size_t i = at + 12; at != std::string::npos && i < text.size() && i < at + 28; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            break;
        }
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

void read(const std::string& text, std::uint64_t fingerprint) {
    const auto data = terrain::parse_cache_text(text, fingerprint);
    if (data) {
        const std::string written = terrain::cache_text(*data, fingerprint);
        const auto again = terrain::parse_cache_text(written, fingerprint);
        fuzzsupport::expect(again && terrain::cache_text(*again, fingerprint) == written,
                            "a written cache reads back the same");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzzsupport::text_of(data, size);
    const std::uint64_t fingerprint = named_fingerprint(text);
    read(text, fingerprint);
    std::string body = text.substr(0, text.rfind("checksum "));
    common::Fnv1a sum;
    sum.add_bytes(body.data(), body.size());
    read(body + "checksum " + common::to_hex(sum.value()) + "\n", fingerprint);
    return 0;
}
