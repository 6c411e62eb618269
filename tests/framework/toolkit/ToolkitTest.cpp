/*
 * Checks the toolkit helpers on small literal inputs: list and array picks, headings and
 * rectangles, text and number formatting, and open ranges. The cases share no fixture, and apart
 * from the seed of the engine's random generator they share no state, so they can run in any
 * order. Expected values pin down edge behaviour such as empty lists, ties, wrapped hours and
 * numbers past the last suffix.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/toolkit/ArrayExt.h"
#include "framework/toolkit/Helper.h"
#include "framework/toolkit/ListExt.h"
#include "framework/toolkit/NumberExt.h"
#include "framework/toolkit/Range.h"
#include "framework/toolkit/RectExt.h"
#include "framework/toolkit/StringExt.h"
#include "framework/toolkit/Vector3Ext.h"

namespace {

TEST(ListExtTest, RandomAvoidsExceptAndNeverHangs) {
    // A fixed seed makes the draws below the same on each run, so a failure can be repeated.
    eng::Random::InitState(7);
    EXPECT_EQ(ListExt::Random(std::vector<char>{'A'}, 'A'), 'A');
    // A draw that ignored `except` would give 'A' about half the time, so fifty draws in a row
    // make a missed exclusion very unlikely to pass.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ListExt::Random(std::vector<char>{'A', 'B'}, 'A'), 'B');
    EXPECT_EQ(ListExt::Random(std::vector<char>{}, 'A'), '\0');
    // Every element equals `except`: the first element comes back instead of an endless draw.
    EXPECT_EQ(ListExt::Random(std::vector<int>{4, 4, 4}, 4), 4);
}

TEST(ListExtTest, PopShiftAndSubList) {
    std::vector<char> l = {'A', 'B', 'A'};
    // Pop hands back the last element but erases by value: A, B, A becomes B, A and not A, B.
    // Callers that hold duplicates must not rely on positions after it.
    EXPECT_EQ(ListExt::Pop(l), 'A');
    EXPECT_EQ(l, (std::vector<char>{'B', 'A'})) << "the first equal occurrence goes";
    EXPECT_EQ(ListExt::Shift(l), 'B');
    std::vector<char> empty;
    // The unary plus turns each captureless lambda into a plain function pointer. Three lambdas
    // have three different types, and the braced list needs a single one.
    for (auto op : {+[](std::vector<char>& v) { ListExt::Pop(v); }, +[](std::vector<char>& v) { ListExt::Shift(v); },
                    +[](std::vector<char>& v) { ListExt::PopRandom(v); }}) {
        // Caught by hand because the message is part of the contract, which EXPECT_THROW alone
        // would not compare.
        try {
            op(empty);
            ADD_FAILURE() << "no error on an empty list";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "List is empty!");
        }
    }
    const std::vector<char> abcd = {'a', 'b', 'c', 'd'};
    // Start index 2 and count 3 with wrapping visit indexes 2, 3 and 0. Without wrapping the
    // result ends at the last element, one short of the count.
    EXPECT_EQ(ListExt::SubList(abcd, 2, 3, true), (std::vector<char>{'c', 'd', 'a'}));
    EXPECT_EQ(ListExt::SubList(abcd, 2, 3, false), (std::vector<char>{'c', 'd'}));
    EXPECT_EQ(ListExt::SubList(abcd, 1, 10, true), (std::vector<char>{'b', 'c', 'd', 'a'})) << "stops back at the start";
    EXPECT_THROW(ArrayExt::Random(std::vector<int>{}), std::out_of_range);
}

TEST(ListExtTest, MinMaxKeepTheEarlierTieAndNeedToBeatTheStart) {
    const std::vector<int> v = {5, 2, 2, 9};
    std::function<int(const int&)> id = [](const int& x) { return x; };
    EXPECT_EQ(ListExt::Min(v, id, 100), 2);
    EXPECT_EQ(ListExt::Max(v, id, 0), 9);
    // The largest key is 9, which does not exceed 50, so the result falls back to a default int,
    // which is 0 and not an element of the list.
    EXPECT_EQ(ListExt::Max(v, id, 50), 0) << "nothing beats the start value";
    std::function<std::optional<double>(const int&)> opt = [](const int& x) -> std::optional<double> {
        return x == 2 ? std::nullopt : std::optional<double>(x);
    };
    // An empty std::optional orders below every number, so a bare comparison would let the 2s win.
    // The result 5 shows that elements without a key are passed over.
    EXPECT_EQ(ListExt::Min(v, opt, std::optional<double>(100.0)), 5);
    EXPECT_EQ(ListExt::Min(v, opt, std::optional<double>()), 0) << "an absent start never yields a result";
}

TEST(GeometryTest, HeadingsAndRects) {
    // Headings turn about the y axis, with +x at 90 degrees. Straight back along -z may come out
    // as 180 or -180, hence the absolute value on the next check.
    EXPECT_NEAR(Vector3Ext::AngleY({0, 0, 0}, {1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(std::abs(Vector3Ext::AngleY({0, 0, 0}, {0, 0, -1})), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3Ext::Distance({0, 0, 0}, {3, 4, 0}), 5.0f, 1e-5f);
    const eng::Rect r(0, 0, 10, 20);
    // Scaling keeps the centre (5, 10): the 10 by 20 rectangle becomes 20 by 40, spanning x from
    // -5 to 15 and y from -10 to 30.
    const eng::Rect scaled = RectExt::ScaleSizeBy(r, 2.0f);
    EXPECT_FLOAT_EQ(scaled.xMin(), -5.0f);
    EXPECT_FLOAT_EQ(scaled.yMax(), 30.0f);
    EXPECT_FLOAT_EQ(RectExt::Center(r).y, 10.0f);
}

TEST(TextTest, HourFormatAndTitleCase) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The hour part appears from 3600 seconds on and wraps after a day: 90000 seconds are 25
    // hours, shown as 01.
    for (const Case& c : {Case{59, "00:59"}, Case{3599, "59:59"}, Case{3600, "01:00:00"}, Case{3661, "01:01:01"},
                          Case{90000, "01:00:00"}})
        EXPECT_EQ(Helper::ToHourFormat(c.seconds), c.text) << c.seconds;
    // A word written wholly in capitals is left as it is, while the others get a capital first
    // letter.
    EXPECT_EQ(StringExt::ToTitleCase("the QUICK brown fox"), "The QUICK Brown Fox");
    // Just the space character goes; the tab stays.
    EXPECT_EQ(StringExt::RemoveSpace(" a b\tc "), "ab\tc");
    EXPECT_EQ(Helper::GenerateSHA256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(Helper::GenerateSHA256(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
}

TEST(NumberExtTest, ShortStrings) {
    struct Case {
        const char* text;
        int digit;
        int precision;
        const char* shortText;
    };
    // `digit` is how many integer digits may remain before the value is divided by 1000 again.
    // 1234567 gives 1M with 3, 1,234K with 4 and stays whole with 7; the rest is cut off, or kept
    // to `precision` decimals. 10^15 is 1000^5 and takes the suffix aa.
    const Case cases[] = {
        {"999", 3, 0, "999"},      {"1000", 3, 0, "1K"},          {"1234567", 3, 0, "1M"},
        {"1000000000000000", 3, 0, "1aa"}, {"1234567", 4, 0, "1,234K"}, {"1234567", 7, 0, "1,234,567"},
        {"1500", 3, 1, "1.5K"},    {"1500", 3, 3, "1.500K"},      {"12", 2, 0, "12"},
        {"-1000", 3, 0, "-1K"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberExt::ToShortString(c.text, c.digit, c.precision), c.shortText) << c.text;
    EXPECT_EQ(NumberExt::ToShortString(1500.0, 3, 1), "1.5K");
    EXPECT_EQ(NumberExt::ToShortString(999.0, 3, 2), "999") << "precision only from 1000 on";
    EXPECT_EQ(NumberExt::ToShortString(1234567, 3), "1M");
    // Five entries come before the 26 * 26 = 676 two-letter codes, so aa has index 5 and zz index
    // 680. The last suffix stands for 1000^680 = 10^2040, which is why 1E+2100 below throws.
    EXPECT_EQ(NumberExt::exponentCodes().size(), 681u);
    EXPECT_EQ(NumberExt::exponentCodes()[680], "zz");
    EXPECT_THROW(NumberExt::ToShortString("1E+2100", 3, 0), std::out_of_range);
}

TEST(RangeTest, BoundsAreExcluded) {
    const Range r(1, 5);
    EXPECT_FALSE(r.InRange(5));
    EXPECT_FALSE(r.InRange(1));
    EXPECT_TRUE(r.InRange(3));
    // Random may return either end, unlike InRange, which rejects both.
    for (int i = 0; i < 20; ++i) {
        const float v = r.Random();
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 5.0f);
    }
}

}  // namespace
