/*
 * A scene owns its root objects as an ordered list of unique_ptr and hands out raw pointers that
 * carry no ownership. Ownership comes in through AddRoot and goes back out through TakeRoot, which
 * MoveRoot also uses to reorder. Teardown empties the list from the back, and the destructor runs
 * it too.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAllRoots(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> go, int index) {
    GameObject* raw = go.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    // The default index of -1 appends, and so does an index at or past the end.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(go));
    else
        roots_.insert(roots_.begin() + index, std::move(go));
    raw->transform()->MarkDirty();
    raw->RefreshActive();
    return raw;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* go) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

int Scene::RootIndex(const GameObject* go) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == go) return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(GameObject* go, int index) {
    auto owned = TakeRoot(go);
    if (!owned) return;
    // The range is taken after the removal, so index is the final position: moving A to 2 in A, B,
    // C leaves B, C, and the insert gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(owned));
}

void Scene::DestroyAllRoots() {
    // Each root runs OnDisable and OnDestroy through its subtree, then leaves.
    while (!roots_.empty()) {
        GameObject* r = roots_.back().get();
        Object::DestroyImmediate(r);
        // Pops only if r is still last; if the destroy call has already taken it out, popping
        // would drop a different root.
        if (!roots_.empty() && roots_.back().get() == r) roots_.pop_back();
    }
}

}  // namespace eng
