/*
 * Keeps the list of loaded scenes and turns load requests into scene switches. The load calls only
 * queue a request; Update later builds the content and hands it to DoLoad, which retires the old
 * scenes in Single mode, wakes the new roots and fires the events. The state sits in one
 * SceneState reached through SceneShared, without locking, so callers need to stay on one thread.
 * Objects that outlive a switch are kept in a scene of their own outside the list, which is why a
 * Single load passes them by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/ContentErrors.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace eng {

Action<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Action<Scene*> SceneManager::sceneUnloaded;
Action<Scene*, Scene*> SceneManager::activeSceneChanged;

namespace {

// One queued request. Between the build and the switch of an asynchronous load, content is the
// sole owner of the new objects; a plain load uses neither content nor frames.
struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // empty for a plain load
    int frames = 0;
    // An asynchronous load builds its objects on its first frame and wakes them on its last, so
    // the two costs fall on different frames.
    std::unique_ptr<GameObject> content;
    bool built = false;
};

// scenes owns its entries in load order, while active merely points at one of them.
struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> survivors;
    Scene* active = nullptr;
    std::vector<PendingLoad> pending;
    std::vector<std::string> buildList;
    bool buildListRead = false;
};

SceneState& SceneShared() {
    static SceneState s;
    return s;
}

constexpr int kAsyncFrames = 3;  // frames an asynchronous load takes before it switches

}  // namespace

Scene* SceneManager::GetActiveScene() { return SceneShared().active; }

bool SceneManager::SetActiveScene(Scene* s) {
    // The survivors' scene can't become active. Choosing the scene that is already active succeeds
    // without raising the event.
    if (!s || !s->isLoaded() || s == SceneShared().survivors.get()) return false;
    Scene* old = SceneShared().active;
    if (old == s) return true;
    SceneShared().active = s;
    activeSceneChanged.Invoke(old, s);
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(SceneShared().scenes.size()); }
Scene* SceneManager::GetSceneAt(int i) {
    if (i < 0 || i >= sceneCount()) return nullptr;
    return SceneShared().scenes[static_cast<size_t>(i)].get();
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    // Names needn't be unique: the scene loaded first wins. The survivors' scene isn't searched.
    for (auto& s : SceneShared().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    auto& st = SceneShared();
    if (!st.survivors) {
        st.survivors = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        st.survivors->loaded_ = true;
    }
    return st.survivors.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : SceneShared().scenes)
        if (s->isLoaded()) out.push_back(s.get());
    if (SceneShared().survivors) out.push_back(SceneShared().survivors.get());
    return out;
}

const std::vector<std::string>& SceneManager::BuildScenes() {
    auto& st = SceneShared();
    if (!st.buildListRead) {
        // Set before the read, so a missing or malformed list is reported once and not read again
        // until Reset. Names added before a bad entry stay in the list.
        st.buildListRead = true;
        try {
            const nlohmann::json j = Resources::ReadJson("Scenes/SceneList");
            if (!j.contains("scenes") || !j["scenes"].is_array())
                throw ContentError("Scenes/SceneList.json", "scenes", "expected an array of scene names");
            for (const auto& n : j["scenes"]) st.buildList.push_back(n.get<std::string>());
        } catch (const std::exception& e) {
            ContentErrors::Report(std::string("Scene list: ") + e.what());
        }
    }
    return st.buildList;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = BuildScenes();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Scene* SceneManager::CreateScene(const std::string& name) {
    auto s = std::make_unique<Scene>(name, -1);
    s->loaded_ = true;
    Scene* raw = s.get();
    SceneShared().scenes.push_back(std::move(s));
    // Takes over only when nothing is active, and doesn't raise activeSceneChanged or sceneLoaded.
    if (!SceneShared().active) SceneShared().active = raw;
    return raw;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // The null operation is what marks a plain load for Update, which finishes it in a single
    // pass.
    SceneShared().pending.push_back({name, mode, nullptr, 0, nullptr, false});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto& list = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the scene list");
        return;
    }
    LoadScene(list[static_cast<size_t>(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    SceneShared().pending.push_back({name, mode, op, 0, nullptr, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto& list = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the scene list");
        // No operation exists for a bad index, so callers must check for null; WaitForOperation
        // treats a null op as already finished.
        return nullptr;
    }
    return LoadSceneAsync(list[static_cast<size_t>(buildIndex)], mode);
}

std::unique_ptr<GameObject> SceneManager::Build(const std::string& name) {
    try {
        return PrefabBuilder::BuildScene(name);
    } catch (const std::exception& e) {
        ContentErrors::Report("Scene '" + name + "' couldn't be loaded: " + e.what());
        // Null tells DoLoad to leave everything as it is, so a scene that fails to build doesn't
        // cost the player the current one.
        return nullptr;
    }
}

void SceneManager::DoLoad(const std::string& name, LoadSceneMode mode, std::unique_ptr<GameObject> content) {
    auto& st = SceneShared();
    if (!content) return;
    if (mode == LoadSceneMode::Single) {
        // The list is emptied before any callback runs, so sceneUnloaded handlers see sceneCount()
        // 0 and no active scene. Each handler still gets a scene with its objects alive; the Scene
        // itself is freed at the end of this block, so its pointer mustn't be kept.
        auto old = std::move(st.scenes);
        st.scenes.clear();
        st.active = nullptr;
        for (auto& s : old) {
            sceneUnloaded.Invoke(s.get());
            s->DestroyAllRoots();
            s->loaded_ = false;
        }
    }
    auto scene = std::make_unique<Scene>(name, BuildIndexOf(name));
    Scene* raw = scene.get();
    st.scenes.push_back(std::move(scene));
    // The builder returns a holder whose children are the scene's roots.
    std::vector<std::unique_ptr<GameObject>> roots = PrefabBuilder::TakeChildren(*content);
    // Roots go in while loaded_ is still false, and RefreshActive runs only after the last one is
    // in place, so objects waking up can already find the scene's other roots.
    for (auto& r : roots) raw->AddRoot(std::move(r));
    raw->loaded_ = true;
    for (GameObject* r : raw->GetRootGameObjects()) r->RefreshActive();
    // After a Single load this is normally null, since active was cleared above. An additive load
    // changes the active scene only if there was none.
    Scene* previous = st.active;
    if (mode == LoadSceneMode::Single || !previous) {
        st.active = raw;
        activeSceneChanged.Invoke(previous, raw);
    }
    sceneLoaded.Invoke(raw, mode);
}

void SceneManager::Update() {
    auto& st = SceneShared();
    if (st.pending.empty()) return;
    // Handlers and waking objects may call LoadScene inside DoLoad. Taking the queue out first
    // lets those calls append to st.pending without disturbing this loop.
    auto pending = std::move(st.pending);
    st.pending.clear();
    std::vector<PendingLoad> keep;
    for (auto& p : pending) {
        if (!p.op) {
            DoLoad(p.name, p.mode, Build(p.name));
            continue;
        }
        ++p.frames;
        if (!p.built) {
            p.content = Build(p.name);
            p.built = true;
        }
        if (p.frames < kAsyncFrames) {
            // With three frames the progress reads 0.3, then 0.6; the third update either switches
            // or holds at 0.9 until allowSceneActivation is set.
            p.op->progress = 0.9f * static_cast<float>(p.frames) / kAsyncFrames;
            keep.push_back(std::move(p));
        } else if (!p.op->allowSceneActivation) {
            p.op->progress = 0.9f;
            keep.push_back(std::move(p));
        } else {
            DoLoad(p.name, p.mode, std::move(p.content));
            p.op->progress = 1.0f;
            // Set after DoLoad and before the callback, so completed handlers find the switch made
            // and isDone true.
            p.op->isDone = true;
            p.op->completed.Invoke(p.op.get());
        }
    }
    // Loads asked for during this update run on the next frame.
    for (auto& p : st.pending) keep.push_back(std::move(p));
    // Unfinished loads keep their place ahead of the new requests.
    st.pending = std::move(keep);
}

void SceneManager::MoveToDontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go) return;
    if (go->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene* target = DontDestroyOnLoadScene();
    if (go->scene() == target) return;
    // From here until the push into roots_, owned is all that keeps the object alive.
    std::unique_ptr<GameObject> owned = go->Detach();
    if (!owned) return;
    // Moving between scenes keeps the object enabled: no disable/enable round trip.
    go->SetSceneRecursive(target);
    target->roots_.push_back(std::move(owned));
}

// Tears down without raising sceneUnloaded, and subscribers to the static events stay subscribed.
// The survivors go last, and their scene still exists while its roots are destroyed, so a call to
// DontDestroyOnLoadScene at that point returns it and doesn't create another.
void SceneManager::Reset() {
    auto& st = SceneShared();
    st.pending.clear();
    auto old = std::move(st.scenes);
    st.scenes.clear();
    for (auto& s : old) s->DestroyAllRoots();
    old.clear();
    if (st.survivors) st.survivors->DestroyAllRoots();
    st.survivors.reset();
    st.active = nullptr;
    st.buildList.clear();
    st.buildListRead = false;
}

}  // namespace eng
