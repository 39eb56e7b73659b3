/*
 * Checks csv_field and csv_row. A field is wrapped in quotes only when it holds a comma, a quote,
 * a line feed or a carriage return, and its inner quotes are doubled. A row joins its fields with
 * commas and ends with a line feed.
 */
#include <gtest/gtest.h>

#include <common/Csv.h>

namespace {

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMust) {
    const struct {
        std::string text, field;
    } cases[] = {
        {"plain", "plain"},   {"Cinder Ford", "Cinder Ford"},       {"", ""},
        {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::csv_field(c.text), c.field) << c.text;
    }
}

TEST(Csv, ARowJoinsItsFieldsAndEndsTheLine) {
    EXPECT_EQ(common::csv_row({"1", "a,b", ""}), "1,\"a,b\",\n");
    // No fields still gives an empty line.
    EXPECT_EQ(common::csv_row({}), "\n");
}

} // namespace
