/*
 * Runs one coroutine that waits out the delay, starts an asynchronous scene load and repaints the
 * progress widgets once a frame until the operation completes. The scene manager's events finish
 * the job: the active-scene event paints 100%, and the loaded event shows the view, tells the
 * listeners and destroys the object. The two subscription ids are shared, and both the loaded
 * handler and OnDestroy release them.
 */
#include "game/boot/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/views/ViewManager.h"
#include "framework/widgets/UIProgressBar.h"

void SceneLoader::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("sceneName", sceneName);
    f("viewOnLoad", viewOnLoad);
    f("delay", delay);
    f("loadOnStart", loadOnStart);
    f("progressText", progressText);
    f("progressBar", progressBar);
    f("onSceneLoaded", onSceneLoaded);
}

void SceneLoader::Start() {
    if (loadOnStart) LoadScene();
}

void SceneLoader::OnDestroy() { Unsubscribe(); }

void SceneLoader::LoadScene() { StartCoroutine(LoadRoutine()); }

eng::Routine SceneLoader::LoadRoutine() {
    if (delay > 0.0f) co_await eng::WaitForSeconds{delay};
    loop = true;
    // Comes before the load, since the object has to outlive the scene it came from to handle the
    // events.
    eng::Object::DontDestroyOnLoad(gameObject());
    // A second LoadScene call would otherwise overwrite the ids and leave the earlier handlers
    // attached.
    Unsubscribe();
    _loadedSub = eng::SceneManager::sceneLoaded += [this](eng::Scene*, eng::LoadSceneMode) { OnSceneLoaded(); };
    _activeSub = eng::SceneManager::activeSceneChanged += [this](eng::Scene*, eng::Scene*) { SetProgress(1.0f); };
    asyncLoad = eng::SceneManager::LoadSceneAsync(sceneName);
    eng::Ref<SceneLoader> self(this);
    asyncLoad->completed += [self](eng::AsyncOperation*) {
        if (auto* l = self.get()) l->loop = false;
    };
    while (loop) {
        SetProgress(asyncLoad->progress);
        co_await eng::NextFrame{};
    }
}

void SceneLoader::SetProgress(float p) {
    progress = p;
    if (auto* bar = progressBar.get()) bar->SetPercent(p);
    if (auto* t = progressText.get()) t->SetText(FormatProgress(p));
}

std::string SceneLoader::FormatProgress(float p) {
    char buf[16];
    // Clamps first, then rounds to the nearest percent: 0.456 gives "46%" and 1.7 gives "100%".
    std::snprintf(buf, sizeof buf, "%02d%%", static_cast<int>(std::lround(std::clamp(p, 0.0f, 1.0f) * 100.0f)));
    return buf;
}

void SceneLoader::OnSceneLoaded() {
    if (!viewOnLoad.empty())
        ViewManager::Ins()->Show(viewOnLoad);
    Unsubscribe();
    onSceneLoaded.Invoke();
    // Off at once, so the boot screen is not drawn over the first frame of the new scene.
    gameObject()->SetActive(false);
    eng::Object::Destroy(gameObject());
}

void SceneLoader::Unsubscribe() {
    // An id of 0 means not subscribed, so a repeated call does nothing.
    if (_loadedSub) eng::SceneManager::sceneLoaded -= _loadedSub;
    if (_activeSub) eng::SceneManager::activeSceneChanged -= _activeSub;
    _loadedSub = _activeSub = 0;
}
