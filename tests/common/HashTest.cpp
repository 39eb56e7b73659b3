/*
 * Checks the 64-bit FNV-1a hasher: plain text matches the standard FNV-1a test values, integers go
 * in as eight little-endian bytes, and text carries its length. Fixed outputs guard values that
 * are stored.
 */
#include <common/Hash.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using common::Fnv1a;

namespace {

std::uint64_t hash_of_text(const std::string& text) {
    Fnv1a hash;
    hash.add_bytes(text.data(), text.size());
    return hash.value();
}

} // namespace

TEST(Fnv1a, MatchesThePublishedValues) {
    // The empty input leaves the FNV-1a offset basis.
    EXPECT_EQ(hash_of_text(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(hash_of_text("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(hash_of_text("foobar"), 0x85944171f73967e8ull);
}

TEST(Fnv1a, NumbersGoInAsTheirBytesLeastSignificantFirst) {
    Fnv1a number;
    number.add_int(0x0102030405060708);
    const unsigned char bytes[] = {8, 7, 6, 5, 4, 3, 2, 1};
    Fnv1a by_bytes;
    by_bytes.add_bytes(bytes, sizeof bytes);
    EXPECT_EQ(number.value(), by_bytes.value());

    Fnv1a text;
    text.add_text("ab");
    Fnv1a split;
    split.add_text("a");
    split.add_text("b");
    // Without the length, both would feed the same two bytes.
    EXPECT_NE(text.value(), split.value()) << "lengths keep texts apart";
}

TEST(Fnv1a, TheMixedValueAndTheHexadecimalTextStayFixed) {
    // Stored in replays and cache files: these must never change.
    Fnv1a hash;
    hash.add_int(1);
    hash.add_real(0.5);
    EXPECT_EQ(common::to_hex(hash.value()), "38b530f14d8dbc89");
    EXPECT_EQ(common::to_hex(hash.mixed_value()), "f0053b7b2489a283");
    // to_hex always gives 16 lowercase digits, padded with zeros.
    EXPECT_EQ(common::to_hex(0xab), "00000000000000ab");
}
