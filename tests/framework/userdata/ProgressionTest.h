/*
 * Gives tests of stored player records a fixture that works on a temporary data folder and a
 * resource root of its own. SetUp redirects both before a test touches a record; a test then
 * plants files with WriteData or UseAsset, runs the code and reads the JSON back with ReadData.
 * Restart stands for closing and reopening the game in the middle of a test, so a record read
 * after it has to come from the files.
 */
#pragma once
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "framework/userdata/AchievementHandler.h"
#include "framework/userdata/RewardHandler.h"
#include "framework/userdata/TimerListener.h"
#include "framework/userdata/LocalData.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/support/EngineTest.h"

// Keeps every notification it hears.
struct Recorder : IObserver {
    std::vector<std::vector<std::string>> calls;
    std::function<void()> onCall;
    void OnNotify(IObservable*, const std::vector<std::string>& scopes) override {
        calls.push_back(scopes);
        // Runs after the call is stored, so the callback already finds it as the last entry of
        // calls.
        if (onCall) onCall();
    }
};

// A clean engine, an empty data folder and fresh record and asset singletons per test.
// UseAsset puts a small configuration in front of the game's own resources.
class ProgressionTest : public EngineTest {
protected:
    using Json = nlohmann::json;

    void SetUp() override {
        EngineTest::SetUp();
        data_.Use();
        eng::Resources::EnsureRoots();
        savedRoots_ = eng::Resources::Roots();
        fixtures_ = data_.path() / "fixture-resources";
        std::filesystem::create_directories(fixtures_);
        // The fixture folder comes first in the search order, and the saved roots follow so that
        // shipped assets can still be loaded.
        std::vector<std::filesystem::path> roots{fixtures_};
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        eng::Resources::SetRoots(roots);
        eng::Resources::UnloadAll();
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::Resources::UnloadAll();
        eng::Resources::SetRoots(savedRoots_);
    }

    void UseAsset(const std::string& name, const Json& content) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the unload below lets it be read again.
        std::ofstream(fixtures_ / (name + ".json")) << content.dump(2);
        eng::Resources::UnloadAll();
    }

    // Drops every record and manager as if the game had been closed; files stay.
    void Restart() {
        if (eng::Scene* survivors = eng::SceneManager::DontDestroyOnLoadScene())
            for (eng::GameObject* g : survivors->GetRootGameObjects()) eng::Object::DestroyImmediate(g);
        ResetSingletons();
        eng::Resources::UnloadAll();
    }

    std::filesystem::path DataFile(const std::string& id) const { return data_ / id; }
    Json ReadData(const std::string& id) const {
        std::ifstream in(data_ / id);
        std::stringstream ss;
        // A missing file leaves the text empty, and parse then throws, so the test fails here and
        // not on a later comparison.
        ss << in.rdbuf();
        return Json::parse(ss.str());
    }
    void WriteData(const std::string& id, const std::string& text) const { std::ofstream(data_ / id) << text; }
    std::filesystem::file_time_type WriteTime(const std::string& id) const {
        return std::filesystem::last_write_time(data_ / id);
    }
    int LoggedCount(eng::LogType type) const {
        int n = 0;
        for (const auto& l : logs) n += l.first == type;
        return n;
    }

    TempDataDir data_;

private:
    static void ResetSingletons() {
        LocalData::ResetSingleton();
        RewardHandler::ResetSingleton();
        AchievementHandler::ResetSingleton();
        TimerListener::ResetSingleton();
    }
    std::vector<std::filesystem::path> savedRoots_;
    std::filesystem::path fixtures_;
};
