/*
 * Checks what the engine does when the browser page is hidden or shown again, and what it
 * publishes to the page as JSON. The fixture points the data folder at a temporary directory and
 * installs a sync function that only stores each completion callback, so a copy starts but does
 * not end, and a test can count the copies.
 */
#include "engine/platform/PageEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PageState.h"
#include "engine/platform/PageStorage.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/support/EngineTest.h"

namespace {

class PauseWitness : public eng::Behaviour {
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class PageEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The member's constructor ran before SetUp, so its path is set again once the base SetUp
        // is done.
        dir.Use();
        eng::PageStorage::SetSync([this](eng::PageStorage::Done done) { copies.push_back(std::move(done)); });
    }
    TempDataDir dir;
    std::vector<eng::PageStorage::Done> copies;
};

TEST_F(PageEventsTest, AHiddenPagePausesSavesTheSettingsAndCopiesThemOut) {
    auto* witness = eng::GameObject::Create("Witness")->AddComponent<PauseWitness>();
    eng::PlayerPrefs::SetInt("music", 0);
    eng::PageEvents::OnHidden(true);
    EXPECT_TRUE(eng::Application::isPaused());
    EXPECT_EQ(witness->heard, (std::vector<bool>{true}));
    // Written before the copy started, so the copy holds it.
    const auto prefs = eng::AtomicFile::Read(eng::PlayerPrefs::FilePath());
    ASSERT_TRUE(prefs);
    EXPECT_NE(prefs->find("music"), std::string::npos);
    // No callback is called here, so the first copy stays in flight; a later write would be queued
    // and add no second entry.
    EXPECT_EQ(copies.size(), 1u);
    EXPECT_NE(eng::PageState::Json().find("\"paused\":true"), std::string::npos);
    eng::PageEvents::OnHidden(false);
    EXPECT_FALSE(eng::Application::isPaused());
    EXPECT_EQ(witness->heard, (std::vector<bool>{true, false}));
}

TEST_F(PageEventsTest, ThePageGetsItsFactsAsDataItCanParse) {
    // The quote would end a JSON string early if it went in unescaped; parsing the text back and
    // comparing shows that it is escaped.
    eng::PageState::Set("view", std::string("Main\"menu</script>"));
    eng::PageState::Set("balance", 120.0);
    eng::ContentErrors::Report("Maps/Broken.json: $.children[2]: expected an object");
    eng::PageEvents::PublishFrame();
    const nlohmann::json state = nlohmann::json::parse(eng::PageState::Json());
    EXPECT_EQ(state["view"], "Main\"menu</script>");
    EXPECT_EQ(state["balance"], 120.0);
    // The count and the first message are separate facts; the test sets neither through PageState,
    // they follow from the Report call.
    EXPECT_EQ(state["contentErrors"], 1);
    EXPECT_EQ(state["firstContentError"], "Maps/Broken.json: $.children[2]: expected an object");
    EXPECT_EQ(state["savesKept"], true);
    // A name read from a damaged file is not UTF-8: published with a stand-in, never thrown on.
    eng::PageState::Set("view", std::string("\xff\xfe"));
    EXPECT_NO_THROW(nlohmann::json::parse(eng::PageState::Json()));
}

}  // namespace
