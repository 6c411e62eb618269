/*
 * Checks that reading JSON integers into fields of a given width reports values that do not fit,
 * and map keys that are not whole integers. ReadError runs a record's Reflect over the parsed text
 * and turns a ContentError into its message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"

namespace {

struct Counts {
    int small = 0;
    int64_t wide = 0;
    uint32_t positive = 0;
    std::map<int, int> byId;
    void Reflect(eng::Fields& f) {
        f("small", small);
        f("wide", wide);
        f("positive", positive);
        f("byId", byId);
    }
};

// Reads `text` into a fresh record; the error text, or "" when it read.
std::string ReadError(const std::string& text, Counts& out) {
    const eng::Json j = eng::Json::parse(text);
    eng::ReadContext ctx{"Counts", nullptr};
    eng::Fields f = eng::Fields::Reader(j, ctx, "");
    try {
        // Fields are read in the order of Reflect, and the first error ends the read, so the
        // fields after it keep their defaults.
        out.Reflect(f);
    } catch (const eng::ContentError& e) {
        return e.what();
    }
    return "";
}

// The clean case uses the exact limits of the fields. -2147483649 is one below the smallest 32-bit
// int, and a key such as 12abc is refused although it starts with digits.
TEST(FieldsIntegers, ValuesThatDontFitTheFieldAreErrorsNotWrapArounds) {
    struct Case {
        const char* json;
        const char* error;  // part of the message, "" for a clean read
    };
    const Case cases[] = {
        {R"({"small": 2147483647, "wide": -9223372036854775808, "positive": 4294967295})", ""},
        {R"({"small": 5000000000})", "small: expected an integer that fits the field"},
        {R"({"small": -2147483649})", "small: expected an integer that fits the field"},
        {R"({"positive": -1})", "positive: expected an integer that fits the field"},
        {R"({"wide": 18446744073709551615})", "wide: expected an integer that fits the field"},
        {R"({"byId": {"12": 1, "-3": 2}})", ""},
        {R"({"byId": {"12abc": 1}})", "byId.12abc: expected an integer key"},
        {R"({"byId": {"": 1}})", "byId.: expected an integer key"},
        {R"({"byId": {"9999999999": 1}})", "byId.9999999999: expected an integer key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Counts counts;
        const std::string error = ReadError(c.json, counts);
        // The empty text needs its own branch: find("") succeeds in any string, so the check below
        // would accept any error.
        if (*c.error == 0)
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The table looks at messages alone; this read checks that the extreme values arrive
    // unchanged.
    Counts ok;
    ASSERT_EQ(ReadError(R"({"small": 2147483647, "wide": -9223372036854775808, "byId": {"-3": 2}})", ok), "");
    EXPECT_EQ(ok.small, 2147483647);
    EXPECT_EQ(ok.wide, INT64_MIN);
    EXPECT_EQ(ok.byId.at(-3), 2);
}

}  // namespace
