/*
 * Parses command lines given as word lists and checks three things: bad ones are refused with a
 * message naming the flag at fault, good ones read back with the right values and defaults, and
 * every flag is documented. Refusal turns the exception into a string so that one table can cover
 * all the bad lines. The last test reads the README from disk and needs OD_RESOURCES to be set.
 */
#include "engine/platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

using eng::LaunchOptions;

namespace {

// The message a command line is refused with, or "" when it is accepted.
std::string Refusal(const std::vector<std::string>& args) {
    // Only std::invalid_argument counts as a refusal; another exception type escapes and fails the
    // test.
    try {
        LaunchOptions::Parse(args);
        return "";
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
}

}  // namespace

TEST(LaunchOptionsTest, BadCommandLinesAreRefusedNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the message must hold
    };
    // Several rows sit just past a limit: 4294967296 is one more than a 32-bit seed can hold, and
    // 3000000000 is too large for a signed 32-bit frame count. In "--data-dir --headless" the
    // second word starts with two dashes, so it is not taken as the folder. Flags that depend on
    // another, such as --seeds on --check-maps, are refused alone.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--headless", "--verbose"}, "--verbose"},
        {{"frames"}, "\"frames\""},
        {{"--frames", "nan"}, "--frames"},
        {{"--frames", "inf"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "1e19"}, "--frames"},
        {{"--frames", "3000000000"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--at-frame", "1.5", "--screenshot", "x.png"}, "--at-frame"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "1e19"}, "--seed"},
        {{"--seed", " 5"}, "--seed"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "inf"}, "--fixed-dt"},
        {{"--fixed-dt", "-1"}, "--fixed-dt"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "1e19"}, "--fixed-dt"},
        {{"--window", "12"}, "--window"},
        {{"--window", "axb"}, "--window"},
        {{"--window", "8x8"}, "--window"},
        {{"--window", "720x"}, "--window"},
        {{"--render-scale", "foo"}, "--render-scale"},
        {{"--render-scale", "2"}, "--render-scale"},
        {{"--data-dir"}, "--data-dir"},
        {{"--data-dir", "--headless"}, "--data-dir"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=yes"}, "--headless"},
        {{"--check-maps", "--seeds", "a,b"}, "--seeds"},
        {{"--check-maps", "--seeds", "1,,2"}, "--seeds"},
        {{"--check-maps", "--max-seconds", "0"}, "--max-seconds"},
        {{"--seeds", "1,2"}, "--seeds goes with --check-maps"},
        {{"--bonus"}, "--bonus goes with --map"},
        {{"--resources", "/no/such/folder"}, "--resources"},
    };
    for (const Case& c : cases) {
        std::string line;
        // Rebuilt only for the failure message.
        for (const auto& a : c.args) line += a + " ";
        const std::string why = Refusal(c.args);
        // An accepted line gives an empty message, which can't hold the flag's name, so wrongly
        // accepting one fails here too.
        EXPECT_NE(why.find(c.named), std::string::npos) << line << "-> \"" << why << "\"";
    }
}

TEST(LaunchOptionsTest, GoodValuesAreReadBack) {
    // Mixes both spellings, "--seed value" and "--fixed-dt=value".
    const LaunchOptions o = LaunchOptions::Parse({"--headless", "--frames", "300", "--seed", "4294967295", "--fixed-dt=0.02",
                                                  "--window", "90x160", "--render-scale", "auto", "--check-maps",
                                                  "--seeds", "7,0,9", "--maps", "Map1,Lava Lane", "--data-dir", "-odd-"});
    EXPECT_TRUE(o.headless());
    EXPECT_EQ(o.frames(), 300);
    // The largest 32-bit value; one more is refused above.
    EXPECT_EQ(o.seed(), 4294967295u);
    EXPECT_DOUBLE_EQ(*o.fixedFrameTime(), 0.02);
    EXPECT_EQ(o.Get("window"), "90x160");
    // The argument is the fallback for when the flag is absent, so {1} is ignored here.
    EXPECT_EQ(o.seeds({1}), (std::vector<uint32_t>{7, 0, 9}));
    // Only commas split the list, so the space in "Lava Lane" stays.
    EXPECT_EQ(o.List("maps"), (std::vector<std::string>{"Map1", "Lava Lane"}));
    EXPECT_EQ(o.Get("data-dir"), "-odd-") << "a value may start with a single dash";
    EXPECT_EQ(LaunchOptions::Parse({}).seeds({1, 2, 3}), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(*LaunchOptions::Parse({"--headless"}).fixedFrameTime(), 1.0 / 60.0) << "headless runs step evenly";
    // Without --headless or --fixed-dt there is no fixed frame time at all.
    EXPECT_FALSE(LaunchOptions::Parse({}).fixedFrameTime());
}

TEST(LaunchOptionsTest, HelpAndTheReadmeListEveryFlag) {
    std::ostringstream help;
    LaunchOptions::PrintHelp(help, "game");
    const char* resources = std::getenv("OD_RESOURCES");
    ASSERT_NE(resources, nullptr);
    std::ifstream file(std::filesystem::path(resources) / ".." / "README.md");
    ASSERT_TRUE(file) << "README.md next to resources/";
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // "--name" as a whole word: "--map" must not pass for "--maps".
    auto mentions = [](const std::string& text, const std::string& flag) {
        // Goes on one character past a rejected match, so a longer flag earlier in the text
        // doesn't hide the right one further on.
        for (size_t at = text.find(flag); at != std::string::npos; at = text.find(flag, at + 1)) {
            // A flag at the very end of the text counts as followed by a space.
            const char next = at + flag.size() < text.size() ? text[at + flag.size()] : ' ';
            // For "--map" inside "--maps" the next character is "s", so the search continues. The
            // cast is needed because isalnum is undefined for negative char values, which
            // non-ASCII text can produce.
            if (!(std::isalnum(static_cast<unsigned char>(next)) || next == '-')) return true;
        }
        return false;
    };
    // The flag table drives the check, so a flag added there fails this test until both the help
    // and the README mention it.
    for (const auto& f : LaunchOptions::Flags()) {
        const std::string flag = std::string("--") + f.name;
        EXPECT_TRUE(mentions(help.str(), flag)) << f.name;
        EXPECT_TRUE(mentions(readme, flag)) << "the README lacks " << flag;
    }
}
