#pragma once
#include "engine/core/Behaviour.h"
#include "framework/foundation/Executer.h"

// Opens one map directly (a designer's tool; also `--map ID [--bonus]` on the command line).
class MapTestLoader : public eng::Behaviour {
public:
    int mapId = -1;  // -1: off
    bool bonusMode = false;

    // The command line's --map / --bonus, when given, replace the settings.
    void ReadLaunchOptions();
    bool IsOn() const { return mapId != -1; }

    void Awake() override;
    void OnEnable() override;
    void Reflect(eng::Fields& f) override;

private:
    std::unique_ptr<LateExe::Executer> executer;
};
