/*
 * Checks the built-in list of player names and the random pick from it. The list tests fix its
 * size, the form of each entry and the rough mix of styles, so an edit to the names can fail them.
 * The random tests seed the engine generator first, which makes their results repeatable.
 */
#include "framework/toolkit/FakeName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Random.h"

namespace {

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
int CountIf(bool (*pred)(const std::string&)) {
    const auto& names = FakeName::nameList();
    return static_cast<int>(std::count_if(names.begin(), names.end(), pred));
}

TEST(FakeNameList, HasExactlyTheBuiltInCountOfDistinctEntries) {
    const auto& names = FakeName::nameList();
    ASSERT_EQ(names.size(), 1138u);
    // A set keeps one copy of each name, so a duplicate makes it smaller than the list.
    const std::unordered_set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
}

TEST(FakeNameList, IsTheSameObjectOnEveryCall) {
    // Equal addresses mean that the list is not rebuilt or copied on a call.
    EXPECT_EQ(&FakeName::nameList(), &FakeName::nameList());
}

TEST(FakeNameList, EveryEntryIsShortPrintableAsciiWithoutStraySpaces) {
    for (const auto& name : FakeName::nameList()) {
        SCOPED_TRACE(name);
        EXPECT_GE(name.size(), 1u);
        EXPECT_LE(name.size(), 18u);
        // Bytes outside ASCII fail whether char is signed or not: they are either negative or
        // above 0x7e.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }));
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        EXPECT_EQ(name.find("  "), std::string::npos);
    }
}

TEST(FakeNameList, LooksLikeGamerTags) {
    const int total = static_cast<int>(FakeName::nameList().size());
    // With 1138 names the integer limits below are 91 and 136.
    const int withSpace = CountIf([](const std::string& s) { return s.find(' ') != std::string::npos; });
    // About one in ten.
    EXPECT_GE(withSpace, total * 8 / 100);
    EXPECT_LE(withSpace, total * 12 / 100);

    struct Trait {
        const char* what;
        bool (*pred)(const std::string&);
        // A minimum for this trait alone; one name may count towards several traits.
        int atLeast;
    };
    const Trait traits[] = {
        {"mixed case",
         [](const std::string& s) {
             return std::any_of(s.begin(), s.end(), ::isupper) && std::any_of(s.begin(), s.end(), ::islower);
         },
         20},
        {"digit", [](const std::string& s) { return std::any_of(s.begin(), s.end(), ::isdigit); }, 20},
        {"dot", [](const std::string& s) { return s.find('.') != std::string::npos; }, 20},
        {"underscore", [](const std::string& s) { return s.find('_') != std::string::npos; }, 20},
        {"emoticon symbol", [](const std::string& s) { return s.find_first_of("^:;<>()=*\\/-") != std::string::npos; }, 20},
        {"only symbols", [](const std::string& s) { return std::none_of(s.begin(), s.end(), ::isalnum); }, 5},
    };
    for (const auto& trait : traits) {
        EXPECT_GE(CountIf(trait.pred), trait.atLeast) << trait.what;
    }
}

TEST(FakeNameRandom, ReturnsOnlyListEntriesAndReachesEveryIndex) {
    const auto& names = FakeName::nameList();
    // Maps a drawn name back to its index, which works because the entries are distinct.
    std::unordered_map<std::string, int> indexOf;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) indexOf.emplace(names[static_cast<size_t>(i)], i);

    eng::Random::InitState(20240611u);
    std::vector<int> hits(names.size(), 0);
    // About 35 draws for each name (40000 / 1138), so missing one by chance is next to impossible
    // with a uniform pick.
    constexpr int kDraws = 40000;
    for (int n = 0; n < kDraws; ++n) {
        const std::string name = FakeName::RandomName();
        const auto it = indexOf.find(name);
        ASSERT_NE(it, indexOf.end()) << "not in the list: " << name;
        ++hits[static_cast<size_t>(it->second)];
    }
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_GT(hits[i], 0) << "index " << i << " (" << names[i] << ") never drawn";
    }
    // Uniform: no entry drawn wildly more often than the ~35 expected.
    EXPECT_LT(*std::max_element(hits.begin(), hits.end()), 100);
}

TEST(FakeNameRandom, SameSeedGivesSameSequence) {
    auto draw = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 50; ++i) out.push_back(FakeName::RandomName());
        return out;
    };
    eng::Random::InitState(7u);
    const auto first = draw();
    // The first run has moved the generator on, so it is put back to the same state before the
    // second.
    eng::Random::InitState(7u);
    EXPECT_EQ(draw(), first);
}

}  // namespace
