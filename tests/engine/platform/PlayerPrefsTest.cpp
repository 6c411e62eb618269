/*
 * Tests the key-value store both in memory and in its JSON file. The store is static, so the
 * fixture calls Reload() around each test, and tests call it to drop the values in memory and see
 * what the file really holds. Changes get into the file through Save() or the quitting event.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "tests/engine/platform/TempDataDir.h"

using eng::PlayerPrefs;

namespace {
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Reload(); }
    void TearDown() override { PlayerPrefs::Reload(); }
    // Being a member, it is created before SetUp() and removed after TearDown(), so both Reload()
    // calls run while the data path points to the temporary folder.
    TempDataDir dir;
};
}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesSurviveSaveAndReload) {
    PlayerPrefs::SetInt("ALLOW_NOTIFICATION", 1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("latest_version", "1.2.0");
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));  // nothing written before Save
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without this the getters would answer from memory and say nothing about the file.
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
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    // The stored 3 is not converted to 3.0; a value of another type counts as missing.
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
    // Puts "b" into the file, so that the Reload() after DeleteAll() has something to bring back.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));  // DeleteAll was not saved
}

TEST_F(PlayerPrefsTest, QuitWritesUnsavedChanges) {
    PlayerPrefs::SetString("force_update", "true");
    // Raises the event directly, with no Save() before it, so only a listener can have written the
    // value.
    eng::Application::quitting.Invoke();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("force_update"), "true");
}

TEST_F(PlayerPrefsTest, DamagedFileStartsEmptyOrKeepsTheWellTypedEntries) {
    {
        // The text breaks off after the first value. Nothing is taken from it, not even the
        // complete looking "a".
        std::ofstream(dir / "PlayerPrefs.json") << "{\"int\": {\"a\": 1";
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // Comes before the new file is written and the values are still found below, so the file is
    // read on first access and not inside Reload().
    PlayerPrefs::Reload();
    {
        std::ofstream(dir / "PlayerPrefs.json") << R"({"int": {"a": 1, "b": "two"}, "string": {"s": 5, "t": "ok"}})";
    }
    // Entries are judged one by one: "b" is text among the ints and "s" a number among the
    // strings, so these two are dropped and their neighbours stay.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
    EXPECT_EQ(PlayerPrefs::GetString("t"), "ok");
}
