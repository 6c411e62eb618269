#pragma once
#include <vector>

#include "framework/userdata/UserData.h"
#include "game/config/TabType.h"

// The game's own progress record: the current map, the pending bonus play, how far the
// player has come, and per shop tab the owned items and the selection (catalogue positions).
class UserSaveData : public UserData {
public:
    static constexpr const char* kIdentifier = "UserSaveData";
    const char* Identifier() const override { return kIdentifier; }
    static UserSaveData* Ins();

    int mapId = 0;
    bool bonusMode = false;
    bool reachLastMap = false;
    int lastMapId = 0;
    int totalMapPlayed = 0;
    int totalRoundPlayed = 0;
    int skinIdShop = 0;
    int animtionIdShop = 0;
    int modelIdShop = 0;
    int trailIdShop = 0;
    int skinId = 0;
    int animtionId = 0;
    int modelId = 0;
    int trailId = 0;
    std::vector<int> skinOwn{0};
    std::vector<int> animationOwn{0};
    std::vector<int> modelOwn{0};
    std::vector<int> trailOwn{0};

    void Reflect(eng::Fields& f) override;
    // First run: the first map, position 0 owned in every tab, the ids of the selections.
    void OnInit() override;
    // A stored selection outside its catalogue (a hand-edited file) falls back to position 0.
    void OnLoad() override;

    bool IsItemOwned(int index, TabType type) const;
    // Appends the position (no duplicate check) and saves.
    void UnlockItem(int index, TabType type);
    // The ids of the records at the selected positions.
    void ConvertID();
    // Debug reset; does not save.
    void ResetData();

private:
    std::vector<int>* OwnList(TabType type);
};
