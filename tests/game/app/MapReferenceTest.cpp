#include "game/config/MapReference.h"

#include <gtest/gtest.h>

#include "game/config/GameConfig.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class MapReferenceTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UseAsset("GameConfig", {{"mapConfigs",
                                 {{{"id", 104468}, {"name", "Coral Bay"}, {"mapPrefab", "Maps/Map4"}},
                                  {{"id", 3}, {"name", "Lava Lane"}, {"mapPrefab", "Maps/Map3"}},
                                  {{"id", 2}, {"name", "Two"}, {"mapPrefab", "Maps/Map77"}}}}});
    }
    // The id of the map meant, or -1.
    static int Meant(const std::string& reference) {
        const MapConfig* m = MapReference::Find(*GameConfig::Ins(), reference);
        return m ? m->id : -1;
    }
};

}  // namespace

TEST_F(MapReferenceTest, AMapIsFoundByIdPositionNameOrPrefab) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"104468", 104468},  // id
        {"1", 104468},       // position, from 1
        {"2", 2},            // an id wins over a position (the second map is Lava Lane)
        {"3", 3},
        {"Lava Lane", 3},    // name, case and spaces aside
        {"lavalane", 3},
        {"LAVA lane", 3},
        {"Two", 2},
        {"Map3", 3},         // the prefab's file name
        {"map77", 2},
        {"0", -1},
        {"4", -1},
        {"99999999999", -1},
        {"Lava", -1},
        {" ", -1},
        {"", -1},
    };
    for (const auto& [reference, id] : cases) EXPECT_EQ(Meant(reference), id) << '"' << reference << '"';
}
