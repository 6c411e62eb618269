/*
 * Feeds JsonText::Parse nested and malformed text and checks that a refusal shows both as a
 * discarded value and as a non-empty reason. WithinDepth is also tried alone with a limit of its
 * own.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::JsonText;

// Alternates arrays and objects from the outside in: Nested(3) gives [{"k":[1]}].
std::string Nested(int depth, const std::string& inside = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += i % 2 ? "{\"k\":" : "[";
    s += inside;
    // Closes in reverse, so each bracket meets the kind that opened it.
    for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "}" : "]";
    return s;
}

TEST(JsonText, NestingIsCountedOutsideStringsAndRefusedPastTheLimit) {
    struct Case {
        std::string text;
        bool accepted;
        const char* what;
    };
    // In the escaped backslash row the string ends early, so the outer array plus kMaxDepth levels
    // is one too many.
    const Case cases[] = {
        {Nested(JsonText::kMaxDepth), true, "exactly at the limit"},
        {Nested(JsonText::kMaxDepth + 1), false, "one level past it"},
        {Nested(200'000), false, "deep enough to overflow the stack when copied"},
        {"[\"" + std::string(10'000, '[') + "\"]", true, "brackets inside a string"},
        {"[\"\\\"" + std::string(10'000, '[') + "\"]", true, "after an escaped quote, still inside the string"},
        {"[\"\\\\\"," + Nested(JsonText::kMaxDepth) + "]", false, "an escaped backslash ends the string"},
        {std::string(300, ']'), false, "closing brackets only: not JSON"},
        {"{\"a\": [1, 2", false, "truncated"},
        {"[2111111111111111e22220]", false, "a number past the range of a double"},
    };
    for (const auto& c : cases) {
        std::string why;
        const nlohmann::json j = JsonText::Parse(c.text, &why);
        EXPECT_EQ(!j.is_discarded(), c.accepted) << c.what;
        EXPECT_EQ(why.empty(), c.accepted) << c.what << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(JsonText::WithinDepth(Nested(5), 4, &why));
    EXPECT_NE(why.find("nested deeper than 4 levels"), std::string::npos) << why;
    EXPECT_EQ(JsonText::Parse(R"({"a":[1,{"b":"c"}]})")["a"][1]["b"], "c");
}

}  // namespace
