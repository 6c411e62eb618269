/*
 * Picks a random skin in Awake and puts it on the weapon. Unique pickers share one static list of
 * used skins, which is emptied whenever a WeaponSkins is destroyed.
 */
#include "game/characters/WeaponSkins.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "framework/toolkit/ArrayExt.h"
#include "game/characters/Weapon.h"

std::vector<std::string>& WeaponSkins::usedSkins() {
    static std::vector<std::string> used;
    return used;
}

void WeaponSkins::Awake() {
    if (skins.empty()) return;
    if (uniqueSkin) {
        std::vector<std::string> left;
        for (const auto& s : skins)
            if (std::find(usedSkins().begin(), usedSkins().end(), s) == usedSkins().end()) left.push_back(s);
        // With every skin taken, the first one is given again, without a random draw.
        chosen_ = left.empty() ? skins[0] : ArrayExt::Random(left);
        usedSkins().push_back(chosen_);
    } else {
        chosen_ = ArrayExt::Random(skins);
    }
    if (Weapon* w = weapon.get()) w->SetSkin(chosen_);
}

void WeaponSkins::OnDestroy() { ResetUsedSkins(); }

void WeaponSkins::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("uniqueSkin", uniqueSkin);
    f("weapon", weapon);
    f("skins", skins);
}
