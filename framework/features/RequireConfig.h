#pragma once
#include "engine/core/Fields.h"
#include "framework/features/GameAction.h"
#include "framework/features/RequireType.h"

// What an achievement waits for: a balance, an item amount or a count of game actions.
class RequireConfig {
public:
    RequireType type = RequireType::UserCurrency;
    int requireId = 0;  // currency or item id
    GameAction action = GameAction::RightClick;
    double require = 1.0;

    void Reflect(eng::Fields& f) {
        f("type", type);
        f("requireId", requireId);
        f("action", action);
        f("require", require);
    }

    // Authoring: a balance requirement of 1 on the first configured currency.
    // Throws std::logic_error when no currency is configured.
    static RequireConfig Create();
    RequireConfig Clone() const { return *this; }
    RequireConfig CloneWithUpgradeRequire() const {
        RequireConfig r = *this;
        r.require += 1.0;
        return r;
    }
};
