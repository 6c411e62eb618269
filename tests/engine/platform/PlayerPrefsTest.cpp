/*
 * Checks that preferences keep typed values in memory, reach PlayerPrefs.json on Save or on quit,
 * and cope with a damaged file. The values are static state shared by the tests, so Reload is used
 * to forget them and make the next access read the file again. The fixture does this around each
 * test, while its temporary folder exists.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "tests/engine/platform/TempDataDir.h"

using eng::PlayerPrefs;

namespace {
class PlayerPrefsTest : public ::testing::Test {
protected:
    // The folder member is constructed before SetUp, so after this Reload the first access looks
    // in the new, empty folder.
    void SetUp() override { PlayerPrefs::Reload(); }
    void TearDown() override { PlayerPrefs::Reload(); }
    TempDataDir dir;
};
}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesSurviveSaveAndReload) {
    PlayerPrefs::SetInt("ALLOW_NOTIFICATION", 1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("latest_version", "1.2.0");
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));  // nothing written before Save
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without this the getters would answer from memory and the file's content would go untested.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("ALLOW_NOTIFICATION"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("latest_version"), "1.2.0");
    EXPECT_EQ(PlayerPrefs::FilePath(), dir / "PlayerPrefs.json");
}

TEST_F(PlayerPrefsTest, DefaultsForMissingKeysAndForValuesOfAnotherType) {
    EXPECT_EQ(PlayerPrefs::GetInt("none", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("none", "d"), "d");
    PlayerPrefs::SetInt("k", 3);
    // A stored value is not converted: the integer 3 read as text or as a float gives the caller's
    // default, not "3" or 3.0.
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    PlayerPrefs::SetString("k", "now text");  // one value per key
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // At this point only "b" is left, so it is what the file holds.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));  // DeleteAll was not saved
}

TEST_F(PlayerPrefsTest, QuitWritesUnsavedChanges) {
    PlayerPrefs::SetString("force_update", "true");
    // The test never calls Save, so the value found after Reload must have been written by a quit
    // handler.
    eng::Application::quitting.Invoke();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("force_update"), "true");
}

// A damaged file is never written over: it is kept aside before anything is saved, and the
// entries that can still be used are kept.
TEST_F(PlayerPrefsTest, DamagedFilesAreKeptAsideAndTheWellTypedEntriesKept) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept;  // int keys still there
    };
    // The number 1e400 does not fit a double, so that text fails as a whole. The "wrong types"
    // text does parse, and its entries are judged one by one: "a" stays, "b" is text, 1e12 is too
    // large for an int, 1e300 is too large for a float, and "s" is a number where text belongs.
    const std::vector<Case> cases = {
        {"truncated", "{\"int\": {\"a\": 1", {}},
        {"number out of range", R"({"int": {"a": 1e400}})", {}},
        {"not an object", "[1, 2]", {}},
        {"wrong types", R"({"int": {"a": 1, "b": "two", "c": 1e12}, "float": {"f": 1e300}, "string": {"s": 5, "t": "ok"}})",
         {"a"}},
        {"bad UTF-8", "{\"string\": {\"t\": \"\xff\xfe\"}}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied so that the search below can only find the file kept aside in this
        // case.
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
        PlayerPrefs::Reload();
        std::ofstream(dir / "PlayerPrefs.json", std::ios::binary) << c.text;
        // This first access is what reads the damaged text; Reload ran before the text was written
        // and does not read the file itself.
        EXPECT_FALSE(PlayerPrefs::HasKey("b"));
        for (const std::string& k : c.kept) EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
        EXPECT_EQ(PlayerPrefs::GetFloat("f", 2.0f), 2.0f);
        PlayerPrefs::SetInt("new", 7);
        ASSERT_TRUE(PlayerPrefs::Save());
        std::string aside;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("PlayerPrefs.json.corrupt-", 0) == 0) aside = e.path().string();
        ASSERT_FALSE(aside.empty()) << "the damaged file is kept";
        std::ifstream in(aside, std::ios::binary);
        // The kept file must match byte for byte, including the entries that could not be used.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 7);
    }
}
