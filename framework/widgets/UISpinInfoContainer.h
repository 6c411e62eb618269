#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UISpinInfo;
class SpinConfig;

// Builds the prize list of a wheel from a row template.
class UISpinInfoContainer : public eng::Behaviour {
public:
    int spinId = -1;
    eng::Ref<UISpinInfo> prefab;
    bool updateRuntime = false;

    SpinConfig* Config() const;
    void UpdateChildren();

    void Awake() override;
    void Reflect(eng::Fields& f) override;
};
