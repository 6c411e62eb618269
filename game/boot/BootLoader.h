#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Executer.h"

class LoadingStep;
class SceneLoader;

// The boot object: process settings, the services that must start first, then the
// loading steps one frame apart and finally the switch to the main scene.
class BootLoader : public eng::Behaviour {
public:
    int step = -1;
    std::vector<eng::Ref<LoadingStep>> loadingSteps;
    eng::Ref<LoadingStep> currLoadingStep;
    eng::Ref<SceneLoader> sceneLoader;
    std::unique_ptr<LateExe::Executer> executer;
    bool showDebugLog = true;

    void Awake() override;
    void Start() override;
    void Reflect(eng::Fields& f) override;

private:
    void DoLoad();
    void NextStep();
};
