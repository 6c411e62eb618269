#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Weapon;

// Dresses a weapon with one of several skins on creation; unique skins are not handed
// out twice until every one has been used (or a weapon with skins goes away).
class WeaponSkins : public eng::Behaviour {
public:
    static std::vector<std::string>& usedSkins();
    static void ResetUsedSkins() { usedSkins().clear(); }

    bool uniqueSkin = false;
    eng::Ref<Weapon> weapon;
    std::vector<std::string> skins;  // picture paths
    // The skin given on creation.
    const std::string& chosen() const { return chosen_; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(eng::Fields& f) override;

private:
    std::string chosen_;
};
