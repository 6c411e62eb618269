/*
 * Loads scenes by name or build index in two ways. LoadScene remembers the request and lets a
 * single sceneLoaded subscription run the stored callback; LoadAsynScene runs a coroutine that
 * shows the loading view, polls the operation and calls its own callback once.
 */
#include "game/boot/LoadScenceManager.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/views/ViewManager.h"
#include "game/boot/LoadingView.h"

void LoadScenceManager::OnDestroy() {
    // The handler captures this, so it must not outlive the object; 0 means not subscribed.
    if (_loadedSub) eng::SceneManager::sceneLoaded -= _loadedSub;
    _loadedSub = 0;
    SingletonMono<LoadScenceManager>::OnDestroy();
}

void LoadScenceManager::Subscribe() {
    // Stays subscribed: every later load of the asked-for scene calls the callback again.
    if (_loadedSub) return;
    _loadedSub = eng::SceneManager::sceneLoaded += [this](eng::Scene* s, eng::LoadSceneMode) {
        const bool asked = (!currentNameLoad.empty() && s->name() == currentNameLoad) ||
                           (currentIndexLoad >= 0 && eng::SceneManager::BuildIndexOf(s->name()) == currentIndexLoad);
        if (asked && callBackLoadScene) callBackLoadScene();
    };
}

void LoadScenceManager::LoadScene(const std::string& name, std::function<void()> callBack) {
    callBackLoadScene = std::move(callBack);
    currentNameLoad = name;
    // Only one key is live at a time: -1 switches the index match off, as clearing the name does
    // in the other overload.
    currentIndexLoad = -1;
    eng::SceneManager::LoadScene(name);
    Subscribe();
}

void LoadScenceManager::LoadScene(int index, std::function<void()> callBack) {
    callBackLoadScene = std::move(callBack);
    currentIndexLoad = index;
    currentNameLoad.clear();
    eng::SceneManager::LoadScene(index);
    Subscribe();
}

void LoadScenceManager::LoadAsynScene(int index, std::function<void()> callBack) {
    StartCoroutine(AsyncRoutine({}, index, std::move(callBack)));
}

void LoadScenceManager::LoadAsynScene(const std::string& scenceName, std::function<void()> callBack) {
    StartCoroutine(AsyncRoutine(scenceName, -1, std::move(callBack)));
}

// Name and callback are taken by value because the coroutine still needs them after its caller has
// returned. An empty name selects loading by index.
eng::Routine LoadScenceManager::AsyncRoutine(std::string name, int index, std::function<void()> callBack) {
    ViewManager::Ins()->ShowWithParams("Loading", {});
    co_await eng::WaitForSeconds{1.0f};
    // Null if the current view is of another type; the Ref is checked again at each use because
    // the view may go away during the load.
    eng::Ref<LoadingView> view(dynamic_cast<LoadingView*>(ViewManager::Ins()->CurrentView()));
    std::shared_ptr<eng::AsyncOperation> op =
        name.empty() ? eng::SceneManager::LoadSceneAsync(index) : eng::SceneManager::LoadSceneAsync(name);
    while (true) {
        if (op->isDone) {
            if (auto* v = view.get()) v->Settingprogess(1.0f);
            if (callBack) callBack();
            co_return;
        }
        // The bar stays empty for the first half: progress 0.4 changes nothing, 0.6 sets it to
        // 0.6.
        if (op->progress > 0.5f)
            if (auto* v = view.get()) v->Settingprogess(op->progress);
        co_await eng::NextFrame{};
    }
}
