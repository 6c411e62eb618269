/*
 * Applies the process settings, starts the early services, then walks through the LoadingStep
 * components on its own object and finally loads the main scene. Awake collects the steps and
 * selects the first; Start schedules the work; DoLoad and NextStep then alternate through each
 * step's callback.
 */
#include "game/boot/BootLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "framework/audio/SoundLibrary.h"
#include "framework/foundation/PoolSystem.h"
#include "framework/services/FirebaseManager.h"
#include "framework/services/PushNotificationManager.h"
#include "game/boot/LoadingStep.h"
#include "game/boot/SceneLoader.h"

void BootLoader::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("showDebugLog", showDebugLog);
}

void BootLoader::Awake() {
    eng::Application::targetFrameRate = 60;
    eng::Debug::SetLogEnabled(showDebugLog);
    eng::Screen::sleepNeverTimeout = true;
    PoolSystem::Ins();
    // Must exist before Start, which schedules through it.
    executer = std::make_unique<LateExe::Executer>(this);
    loadingSteps.clear();
    for (LoadingStep* s : GetComponents<LoadingStep>()) loadingSteps.emplace_back(s);
    sceneLoader = GetComponent<SceneLoader>();
    FirebaseManager::Ins()->InitializeFirebase();
    PushNotificationManager::Ins()->initNotification();
    // Moves step from -1 to 0, so the first DoLoad finds its step selected.
    NextStep();
}

void BootLoader::Start() {
    // Loading the sound library synthesises the short effects: do it while the loading screen
    // waits anyway, not at the first checkpoint of a run.
    executer->DelayExecuteByFrames(1, [] { SoundLibrary::Ins(); });
    executer->DelayExecuteByFrames(3, [this] { DoLoad(); });
}

void BootLoader::DoLoad() {
    LoadingStep* current = currLoadingStep.get();
    // No step left, or none at all: boot is over and the scene can load.
    if (!current) {
        if (auto* loader = sceneLoader.get()) loader->LoadScene();
        return;
    }
    current->DoLoad([this] {
        // Advance before scheduling, or the next DoLoad would run the same step again.
        NextStep();
        executer->DelayExecuteByFrames(1, [this] { DoLoad(); });
    });
}

void BootLoader::NextStep() {
    ++step;
    // Null past the end is the stop signal: with two steps, step 2 selects nothing.
    currLoadingStep = step < static_cast<int>(loadingSteps.size()) ? loadingSteps[static_cast<size_t>(step)] : nullptr;
}
