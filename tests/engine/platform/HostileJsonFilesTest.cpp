// Saved records and the preferences file as a hostile hand or a damaged disk leaves them:
// numbers past the range of a double and nesting deep enough to overflow the stack are
// refused like any unreadable file, never thrown past the readers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GlobalState.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveGame.h"
#include "tests/engine/platform/TempDataDir.h"

namespace {

const std::string kHostile[] = {
    R"({"value": 24E1224})",
    R"({"value": -1e400, "other": 1})",
    "{\"value\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}",
};

class HostileJsonFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GlobalState::ResetAll();
        data.Use();
        eng::Debug::SetSink([this](eng::LogType, const std::string& m) { logs += m + "\n"; });
    }
    void TearDown() override {
        eng::Debug::SetSink({});
        eng::GlobalState::ResetAll();
    }
    TempDataDir data;
    std::string logs;
};

TEST_F(HostileJsonFilesTest, ARecordIsRefusedAndKeptAside) {
    for (const auto& text : kHostile) {
        std::ofstream(data / "UserCurrency", std::ios::trunc) << text;
        EXPECT_FALSE(eng::SaveGame::Load("UserCurrency").has_value()) << text.substr(0, 40);
        EXPECT_FALSE(eng::SaveGame::Peek("UserCurrency").has_value()) << text.substr(0, 40);
    }
    EXPECT_NE(logs.find("SaveGame: can't parse"), std::string::npos) << logs;
}

TEST_F(HostileJsonFilesTest, ThePreferencesStartEmptyAndStayUsable) {
    for (const auto& text : kHostile) {
        std::ofstream(eng::PlayerPrefs::FilePath(), std::ios::trunc) << text;
        eng::PlayerPrefs::Reload();
        EXPECT_FALSE(eng::PlayerPrefs::HasKey("value")) << text.substr(0, 40);
        eng::PlayerPrefs::SetInt("after", 2);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("after"), 2);
    }
    EXPECT_NE(logs.find("can't parse " + eng::PlayerPrefs::FilePath().string()), std::string::npos) << logs;
}

}  // namespace
