/*
 * Loads the prefab of every configured map and counts the markers and hazards in it, without
 * creating an instance or stepping a frame. The searches pass true to include inactive objects,
 * because a piece may be switched off in the prefab and still be needed in play.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/config/GameConfig.h"
#include "game/map/CheckPoint.h"
#include "game/map/Diamond.h"
#include "game/map/EndArea.h"
#include "game/map/EndGameLightController.h"
#include "game/map/HideInRewardMode.h"
#include "game/map/HideOnEndGame.h"
#include "game/map/MapObject.h"
#include "game/map/MovablePathConfig.h"
#include "game/map/Spinner.h"
#include "game/map/StartPoint.h"

namespace {

class MapContentTest : public EngineTest {};

// What the map loader and the bonus play rely on in every shipped map.
TEST_F(MapContentTest, EveryConfiguredMapHoldsTheMarkersPlayNeeds) {
    for (const MapConfig& map : GameConfig::Ins()->mapConfigs) {
        // Adds the prefab path to each failure, since the same checks repeat for every map.
        SCOPED_TRACE(map.mapPrefab);
        auto* prefab = eng::Resources::Load<eng::GameObject>(map.mapPrefab);
        ASSERT_NE(prefab, nullptr);
        // Exactly one: a second start would be as wrong as none.
        EXPECT_EQ(prefab->GetComponentsInChildren<StartPoint>(true).size(), 1u);
        EXPECT_EQ(prefab->GetComponentsInChildren<EndArea>(true).size(), 1u);
        const size_t checkpoints = prefab->GetComponentsInChildren<CheckPoint>(true).size();
        EXPECT_GE(checkpoints, 1u);
        EXPECT_LE(checkpoints, 3u);
        // Diamonds are counted under this node alone, so one placed elsewhere in the map does not
        // help reach 20.
        eng::GameObject* diamonds = prefab->FindChildByPath("DIAMONDS");
        ASSERT_NE(diamonds, nullptr);
        const size_t count = diamonds->GetComponentsInChildren<Diamond>(true).size();
        EXPECT_GE(count, 20u);
        EXPECT_LE(count, 40u);
        EXPECT_FALSE(prefab->GetComponentsInChildren<HideInRewardMode>(true).empty());
        EXPECT_FALSE(prefab->GetComponentsInChildren<HideOnEndGame>(true).empty());
        EXPECT_FALSE(prefab->GetComponentsInChildren<EndGameLightController>(true).empty());
        // Collected over all the hazards of one map and cleared for the next. A single hazard can
        // set two of them: a roller on a round route plus any hazard on an open route is enough.
        bool rolling = false, round = false, open = false;
        for (auto* hazard : prefab->GetComponentsInChildren<MapObject>(true)) {
            EXPECT_NE(hazard->collideDetector.get(), nullptr) << hazard->gameObject()->name();
            if (auto* path = hazard->pathConfig.get()) {
                // A route needs two points to lead anywhere, and each reference in it must
                // resolve.
                EXPECT_GE(path->points.size(), 2u);
                for (auto& p : path->points) EXPECT_TRUE(p) << hazard->gameObject()->name();
                rolling |= hazard->rollingEnabled;
                (path->round ? round : open) = true;
            }
        }
        EXPECT_TRUE(rolling && round && open) << "rollers, round and open routes";
        EXPECT_FALSE(prefab->GetComponentsInChildren<Spinner>(true).empty());
    }
}

}  // namespace
