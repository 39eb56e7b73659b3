/*
 * Table-driven tests of the text helpers, each case printing its input when it fails.
 */
#include "util/Strings.h"

#include <gtest/gtest.h>

using namespace vorn;

// Only spaces count as blanks. "\tx\t" stays as it is, and " \tx" loses only its leading space.
TEST(Trim, DropsOnlyBlanksAtBothEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"    hello world  ", "hello world"},
        {"     ", ""},
        {"", ""},
        {"\tx\t", "\tx\t"},
        {" \tx", "\tx"},
        {"a", "a"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(trim(input), expected) << '"' << input << '"';
    }
}

// `split_key_value` returns everything after the first '=' and cuts the line down in place to what
// came before it. For "a=b=c" it returns "b=c" and leaves "a". Without '=' it returns an empty
// string and leaves the line whole. Surrounding spaces are kept on both sides.
TEST(SplitKeyValue, SplitsAtTheFirstEqualsSign) {
    struct Case {
        std::string line, value, rest;
    };
    const Case cases[] = {
        {"key = value", " value", "key "},
        {"a=b=c", "b=c", "a"},
        {"key value", "", "key value"},
        {"=x", "x", ""},
        {"x=", "", "x"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(split_key_value(line), c.value) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// The split uses whichever of '/' and '\\' comes last, so "a\\b/c" splits at the '/'. Without a
// slash the folder part is empty, and a trailing slash gives an empty file name.
TEST(SplitPath, SplitsAtTheLastSlashOfEitherKind) {
    using P = std::pair<std::string, std::string>;
    const std::pair<std::string, P> cases[] = {
        {"c:\\foo\\bar\\baz.bat", {"c:\\foo\\bar", "baz.bat"}},
        {"foo.bar", {"", "foo.bar"}},
        {"c:\\foo\\bar\\", {"c:\\foo\\bar", ""}},
        {"tests/series/one.txt", {"tests/series", "one.txt"}},
        {"a\\b/c", {"a\\b", "c"}},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(split_path(input), expected) << input;
    }
}

// The split uses the last dot. Without a dot the extension is empty, and a leading dot gives an
// empty stem.
TEST(SplitExtension, SplitsAtTheLastDot) {
    using P = std::pair<std::string, std::string>;
    const std::pair<std::string, P> cases[] = {
        {"foo.bar.baz", {"foo.bar", "baz"}},
        {"foobar", {"foobar", ""}},
        {".hidden", {"", "hidden"}},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(split_extension(input), expected) << input;
    }
}
