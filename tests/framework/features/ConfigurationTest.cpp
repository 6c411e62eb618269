/*
 * Checks the configuration layer: how attribute values are stored and read back, how an item
 * follows its schema, how ids are drawn, and how a setting asset is refused when it refers to
 * something that does not exist. The early tests build objects in memory, while the last feeds
 * JSON through UseAsset and reads the outcome from Ins() and the captured log. The ProgressionTest
 * fixture supplies UseAsset, logs and Logged. The assets refer to each other by id or name, so the
 * currency and item assets have to be in place before an asset that points at them is loaded.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "framework/features/BaseData.h"
#include "framework/features/ConstantDefine.h"
#include "framework/features/ItemSetting.h"
#include "framework/features/SpinSetting.h"
#include "framework/features/AchievementSetting.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class ConfigurationTest : public ProgressionTest {};

// GetValue returns a std::any whose held type follows the attribute's kind, not the type last
// passed to SetValue. The three number kinds are read as double, so any_cast to int or float would
// throw here.
TEST_F(ConfigurationTest, AttributesStoreByKindAndReadNumbersAsDoubles) {
    ObjectAttribute count("count", AttributeType::Int);
    count.SetValue(3);
    EXPECT_EQ(std::any_cast<double>(count.GetValue()), 3.0);
    ObjectAttribute ratio("ratio", AttributeType::Float);
    // 0.1f widened directly to double is about 0.1000000015, which would not equal 0.1. The exact
    // comparison therefore holds only when the value passes through its text form.
    ratio.SetValue(0.1f);
    EXPECT_EQ(std::any_cast<double>(ratio.GetValue()), 0.1) << "through the text form, not the float's bits";
    ObjectAttribute big("big", AttributeType::Long);
    big.SetValue(int64_t{1} << 40);
    EXPECT_EQ(std::any_cast<double>(big.GetValue()), 1099511627776.0);

    // A material attribute gives an empty std::any even after SetValue, so callers must test
    // has_value before casting.
    ObjectAttribute mat("mat", AttributeType::Material);
    mat.SetValue(std::string("Materials/Red"));
    EXPECT_FALSE(mat.GetValue().has_value());

    ObjectAttribute sprite("icon", AttributeType::Sprite);
    sprite.SetValue(SpriteRef{"Sprites/Icons/star"});
    EXPECT_EQ(std::any_cast<SpriteRef>(sprite.GetValue()).path, "Sprites/Icons/star");
    sprite.SetValue(AnimationClipRef{"Animations/Dance01"});
    EXPECT_TRUE(std::any_cast<SpriteRef>(sprite.GetValue()).empty()) << "a value of another kind empties it";
    ObjectAttribute text("label", AttributeType::String);
    text.SetValue(std::string("hello"));
    text.SetValue(42);
    EXPECT_EQ(std::any_cast<std::string>(text.GetValue()), "");
    ObjectAttribute clip("clip", AttributeType::Animation);
    clip.SetValue(SpriteRef{"Sprites/x"});
    EXPECT_TRUE(std::any_cast<AnimationClipRef>(clip.GetValue()).empty());
    // Unlike the material case, the any does hold a value here, a null GameObject pointer, so the
    // cast succeeds and the caller checks the pointer.
    ObjectAttribute go("prefab", AttributeType::GameObject);
    go.SetValue(std::string("Maps/Map1"));
    EXPECT_EQ(std::any_cast<eng::GameObject*>(go.GetValue()), nullptr);
}

TEST_F(ConfigurationTest, ItemKindsAndAttributesFollowTheSchema) {
    ConstantDefine* defs = ConstantDefine::Ins();
    ASSERT_NE(defs, nullptr);
    ItemDefine* skin = defs->FindItemByName("Skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(defs->FindItemByName("skin"), nullptr) << "names match case-sensitively";

    ItemConfig item("Hat", *skin);
    EXPECT_EQ(item.type, ItemType::Skin);
    ASSERT_EQ(item.attrs.size(), skin->attributes.size());
    EXPECT_EQ(item.GetAttribute("missing"), nullptr);
    // The entry is appended behind the item's back after a failed lookup. GetAttribute keeps
    // answering null, so a name must be present before it is first asked for.
    item.attrs.emplace_back("missing", AttributeType::Int);
    EXPECT_EQ(item.GetAttribute("missing"), nullptr) << "a miss is remembered";

    // Works on a copy so that the shared schema behind ConstantDefine stays as it was. The item
    // holds texture, rarity and missing. Validate drops texture for its changed type and missing
    // for having no schema entry, keeps rarity, then appends texture and tier.
    ItemDefine changed = *skin;
    changed.attributes[0].type = AttributeType::String;  // the schema changed one type
    changed.attributes.push_back({"tier", AttributeType::Int});
    item.attrs[0].SetValue(SpriteRef{"Sprites/Skins/skin_02"});
    item.Validate(changed);
    // Kept entries first, then the missing schema entries in schema order; "missing" is gone.
    ASSERT_EQ(item.attrs.size(), 3u);
    EXPECT_EQ(item.attrs[0].name, "rarity");
    EXPECT_EQ(item.attrs[1].name, "texture") << "re-added with the new type";
    EXPECT_EQ(item.attrs[1].type, AttributeType::String);
    EXPECT_TRUE(item.attrs[1].spriteValue.empty()) << "its value is lost";
    EXPECT_EQ(item.attrs[2].name, "tier");

    // The item kind comes from the definition's name. "Hat" was fine as an item name above, but no
    // kind is called that, so the constructor throws.
    ItemDefine bogus;
    bogus.name = "Hat";
    EXPECT_THROW(ItemConfig("x", bogus), std::invalid_argument);
}

TEST_F(ConfigurationTest, NewIdsStayInsideTheIdRange) {
    // The fixed seed makes the 20000 draws the same on each run, so a failure can be reproduced.
    // Zero is allowed and the largest int is not.
    eng::Random::InitState(7);
    for (int i = 0; i < 20000; ++i) {
        const int id = BaseData::NewId();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, std::numeric_limits<int>::max());
    }
}

TEST_F(ConfigurationTest, TopPrizeIsTheEarliestLargestPositiveAmount) {
    SpinConfig spin;
    // Ids 2 and 3 tie at 200 and the earlier entry wins, so exactly one of them counts as big. Id
    // 4 shows that a negative amount does not qualify.
    for (auto [id, amount] : std::vector<std::pair<int, double>>{{1, 50}, {2, 200}, {3, 200}, {4, -5}}) {
        SpinItemConfig item;
        item.id = id;
        item.reward.amount = amount;
        spin.spinItems.push_back(item);
    }
    EXPECT_FALSE(spin.IsBigReward(1));
    EXPECT_TRUE(spin.IsBigReward(2));
    EXPECT_FALSE(spin.IsBigReward(3));
    EXPECT_FALSE(spin.IsBigReward(4));
    // Find returns a pointer into spinItems itself, so adding entries afterwards can leave it
    // dangling.
    EXPECT_EQ(spin.Find(3), &spin.spinItems[2]);
    EXPECT_EQ(spin.Find(9), nullptr);
    EXPECT_EQ(SpinSetting::Ins()->Find(-12345), nullptr);
}

TEST_F(ConfigurationTest, BrokenReferencesFailAtLoadNamingTheFileAndPath) {
    struct Case {
        const char* asset;
        Json content;
        const char* path;
    };
    const Json gold = {{"currencies", {{{"id", 11}, {"name", "Gold"}}}}};
    const Json hat = {{"items", {{{"id", 57}, {"name", "Hat"}, {"price", {{"currency", "Gold"}}}}}}};
    // Builds one valid achievement, id 5 in group 1, and lays the patch over it. update replaces
    // whole top-level keys, so a patch for require has to repeat both type and requireId.
    auto goal = [](Json patch) {
        Json g = {{"id", 5}, {"groupId", 1}, {"require", {{"type", "UserCurrency"}, {"requireId", 11}}},
                  {"rewards", Json::array()}};
        g.update(patch);
        return Json{{"groups", {{{"id", 1}, {"achievements", {g}}}}}};
    };
    // Each row breaks one reference against the assets above, which know only currency 11 and item
    // 57. For example, requireId 58 names no item, and unlockById 6 names no achievement because
    // the sole one has id 5.
    const std::vector<Case> cases = {
        {"ItemSetting", {{"items", {{{"id", 1}, {"price", {{"currency", "Gems"}}}}}}}, "items[0].price.currency"},
        {"ItemSetting", {{"items", {{{"id", 1}, {"type", "Hat"}}}}}, "items[0].type"},
        {"AchievementSetting", goal({{"unlockById", 6}}), "groups[0].achievements[0].unlockById"},
        {"AchievementSetting", goal({{"groupId", 2}}), "groups[0].achievements[0].groupId"},
        {"AchievementSetting", goal({{"require", {{"type", "UserItem"}, {"requireId", 58}}}}),
         "groups[0].achievements[0].require.requireId"},
        {"AchievementSetting", goal({{"rewards", {{{"type", "Item"}, {"rewardId", 99}}}}}),
         "groups[0].achievements[0].rewards[0].rewardId"},
        {"SpinSetting", {{"spins", {{{"id", 1}, {"cost", {{"currency", "Gems"}}}}}}}, "spins[0].cost.currency"},
        {"SpinSetting",
         {{"spins", {{{"id", 1}, {"watchAd", true}, {"spinItems", {{{"reward", {{"type", "Currency"}, {"rewardId", 3}}}}}}}}}},
         "spins[0].spinItems[0].reward.rewardId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The valid assets go in first and the broken one last, so an ItemSetting row replaces the
        // valid items. Clearing the log keeps a message from an earlier row from satisfying this
        // one.
        UseAsset("CurrencySetting", gold);
        UseAsset("ItemSetting", hat);
        UseAsset(c.asset, c.content);
        logs.clear();
        // The three settings are unrelated types, so the casts to void* give the conditional one
        // common type. A refused asset shows up as a null Ins().
        void* loaded = std::string(c.asset) == "ItemSetting"          ? static_cast<void*>(ItemSetting::Ins())
                       : std::string(c.asset) == "AchievementSetting" ? static_cast<void*>(AchievementSetting::Ins())
                                                                      : static_cast<void*>(SpinSetting::Ins());
        EXPECT_EQ(loaded, nullptr);
        EXPECT_TRUE(Logged(std::string(c.asset) + ".json: " + c.path + ":"));
    }
}

}  // namespace
