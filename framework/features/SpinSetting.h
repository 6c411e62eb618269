#pragma once
#include <vector>

#include "framework/features/SpinConfig.h"
#include "framework/foundation/SingletonScriptObject.h"

// The configured prize wheels.
class SpinSetting : public SingletonScriptObject<SpinSetting> {
public:
    static const char* ClassName() { return "SpinSetting"; }

    std::vector<SpinConfig> spins;

    void Reflect(eng::Fields& f) override { f("spins", spins); }
    // Prizes and paid turns must name configured things.
    void OnLoaded() override;
    SpinConfig* Find(int spinId);
};
