// Every view and dialog the game shows by name is there to be loaded, under the path its
// manager loads it from, and carries the view or dialog of that name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/views/Dialog.h"
#include "framework/views/View.h"
#include "tests/support/EngineTest.h"

namespace {

class ViewTableContentTest : public EngineTest {};

TEST_F(ViewTableContentTest, EveryNamedScreenLoads) {
    for (const char* name : {"Loading", "Mainmenu", "InGame", "EndGame", "EndBonusGame", "Shop"}) {
        const std::string path = std::string("Views/") + name + "View";
        const auto* tpl = eng::Resources::Load<eng::GameObject>(path);
        ASSERT_NE(tpl, nullptr) << path;
        const View* view = tpl->GetComponent<View>();
        ASSERT_NE(view, nullptr) << path;
        EXPECT_EQ(view->name, name) << path;
        EXPECT_FALSE(view->showOnLoad) << path << ": the flow decides when it shows";
    }
    for (const char* name : {"Notice", "LuckySpin", "SpinInfo", "Achievements"}) {
        const std::string path = std::string("Dialogs/") + name;
        const auto* tpl = eng::Resources::Load<eng::GameObject>(path);
        ASSERT_NE(tpl, nullptr) << path;
        const Dialog* dialog = tpl->GetComponent<Dialog>();
        ASSERT_NE(dialog, nullptr) << path;
        EXPECT_EQ(dialog->name, name) << path;
    }
}

}  // namespace
