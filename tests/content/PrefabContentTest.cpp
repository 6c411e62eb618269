#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace {

// Every prefab folder and every scene of the game builds without a content error:
// component names exist, fields have the right kinds, references resolve.
class PrefabContentTest : public EngineTest {};

TEST_F(PrefabContentTest, EveryPrefabBuilds) {
    const char* folders[] = {"Maps",  "Hazards", "Characters", "Models", "Effects", "Effects/Trails", "Camera",
                             "Views", "UI/Views", "UI/Widgets", "Dialogs", "Ads"};
    int built = 0;
    for (const char* folder : folders) {
        for (const std::string& path : eng::Resources::List(folder)) {
            // Settings that live beside prefabs (materials) are not hierarchies.
            const auto json = eng::Resources::ReadJson(path);
            if (!json.contains("components") && !json.contains("children") && !json.contains("prefab")) continue;
            try {
                auto go = eng::PrefabBuilder::LoadPrefab(path);
                EXPECT_NE(go, nullptr) << path;
                ++built;
            } catch (const eng::ContentError& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    EXPECT_GT(built, 10) << "the prefab folders should not be empty";
}

TEST_F(PrefabContentTest, EveryListedSceneBuilds) {
    const auto& scenes = eng::SceneManager::BuildScenes();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        try {
            auto holder = eng::PrefabBuilder::BuildScene(name);
            EXPECT_FALSE(holder->children().empty()) << name;
        } catch (const eng::ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace
