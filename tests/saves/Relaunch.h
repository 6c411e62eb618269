#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GlobalState.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "framework/features/ItemSetting.h"
#include "framework/userdata/BasicUserData.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/PendingRewards.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "framework/userdata/UserTimer.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"

// What the player has, as the game's next start finds it.
struct Holdings {
    // Diamonds, plus the price of everything owned, plus prizes promised and not paid yet.
    double wealth = 0;
    std::set<std::pair<int, int>> owned;  // (shop tab, catalogue position) and (-1, inventory item id)
    std::vector<std::string> problems;    // errors logged while loading, files kept aside, a journal left
};

// Starts the game's record store on `dir` in this process, as a launch of the game does (the
// journal of a cut-short save completed, unpaid prizes paid), loads every record and counts.
inline Holdings Relaunch(const std::filesystem::path& dir) {
    eng::GlobalState::ResetAll();
    eng::Application::SetPersistentDataPath(dir);
    Holdings h;
    eng::Debug::SetSink([&h](eng::LogType type, const std::string& m) {
        if (type == eng::LogType::Error) h.problems.push_back(m);
    });
    eng::SceneManager::CreateScene("Relaunch");
    LocalData::Ins();
    for (int i = 0; i < 2; ++i) eng::PlayerLoop::RunFrame(1.0f / 60.0f);
    BasicUserData::Ins();
    UserTimer::Ins();
    UserAchievement::Ins();
    h.wealth = UserCurrency::Gold()->Value();
    GameConfig* config = GameConfig::Ins();
    UserSaveData* save = UserSaveData::Ins();
    auto count = [&](TabType tab, const std::vector<int>& own, const auto& catalogue) {
        for (int position : own) {
            if (!h.owned.emplace(static_cast<int>(tab), position).second) continue;
            if (position >= 0 && position < static_cast<int>(catalogue.size())) h.wealth += catalogue[position].price;
        }
    };
    count(TabType::SkinItems, save->skinOwn, config->skinShopItemConfigs);
    count(TabType::AnimationItems, save->animationOwn, config->animationShopItemConfigs);
    count(TabType::ModelItems, save->modelOwn, config->modelShopItemConfigs);
    count(TabType::VipTrailItems, save->trailOwn, config->trailShopItemConfigs);
    auto itemPrice = [](int id) {
        ItemConfig* c = ItemSetting::Ins()->Find(id);
        return c ? static_cast<double>(c->price.value) : 0.0;
    };
    for (const Item& item : UserInventory::Ins()->Items()) {
        if (item.Amount() > 0) h.owned.emplace(-1, item.id);
        h.wealth += item.Amount() * itemPrice(item.id);
    }
    for (const PendingRewards::Entry& e : PendingRewards::Ins()->pending)
        for (const RewardConfig& r : e.rewards)
            h.wealth += r.type == RewardType::Item ? r.amount * itemPrice(r.rewardId) : r.amount;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name == LocalData::kJournal)
            h.problems.push_back(name + " is left in the data folder");
    }
    eng::GlobalState::ResetAll();
    eng::Debug::SetSink(nullptr);
    return h;
}
