/*
 * Keeps a tree of objects and decides when their components receive lifecycle callbacks. An object
 * owns its children and components, while parent_ and scene_ are plain back pointers. A flipped
 * switch, a new parent or the start of destruction leads to RefreshActive, which runs callbacks
 * only when the computed activity differs from the stored one. Callbacks can re-enter this code,
 * so state flags are set before them and the loops around them go by index.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace eng {

GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    // The transform takes slot 0, and ReplaceTransform relies on finding it there.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first, then the components, in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->SetName(name);
    return go;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return Adopt(CreateDetached(name), parent); }

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> go, Transform* parent) {
    GameObject* raw = go.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        p->children_.push_back(std::move(go));
        // The scene must be set before RefreshActive below, which treats an object without a
        // loaded scene as inactive.
        raw->SetSceneRecursive(p->scene_);
        raw->transform_->MarkDirty();
        raw->RefreshActive();
        // As with SetParent: placements that depend on the parent (UI rects) follow it.
        for (size_t i = 0; i < raw->components_.size(); ++i) raw->components_[i]->OnTransformParentChanged();
    } else {
        Scene* s = SceneManager::GetActiveScene();
        if (!s) s = SceneManager::CreateScene("Untitled");
        s->AddRoot(std::move(go));
    }
    return raw;
}

// Sets only the flag and runs no callbacks; RefreshActive reads it the next time it computes the
// state.
void GameObject::MarkAsAsset() {
    isAsset_ = true;
    for (auto& c : children_) c->MarkAsAsset();
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

// The switch is stored even under an inactive parent. RefreshActive then finds no change and runs
// nothing, and the stored value counts once the parent becomes active.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

bool GameObject::ParentActive() const { return parent_ ? parent_->activeInHierarchy_ : true; }

void GameObject::RefreshActive() {
    // All these conditions must hold at once. A child with its own switch on under an inactive
    // parent still gives false.
    const bool now = activeSelf_ && !tearingDown_ && !isAsset_ && scene_ && scene_->isLoaded() && ParentActive();
    if (now == activeInHierarchy_) return;
    // Stored before any callback, so that children see the new state through ParentActive and a
    // nested SetActive compares against it.
    activeInHierarchy_ = now;
    if (now) {
        // Activation runs from parent to children. The loop rechecks the flag because an Awake or
        // enable callback may switch the object off, and the remaining components are then left
        // alone.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                // Set before the call so that a nested refresh cannot run Awake a second time.
                c->awoken_ = true;
                c->Awake();
            }
            if (activeInHierarchy_ && c->IsEnabled()) c->RunEnable();
        }
        for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) children_[i]->RefreshActive();
    } else {
        // Deactivation goes the other way: children are disabled before this object's own
        // components.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            c->RunDisable();
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
        }
    }
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

// On an inactive object the component is only stored, and RefreshActive wakes it on the first
// activation. Activity is tested again after Awake, since Awake may have switched the object off.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        if (activeInHierarchy_ && raw->IsEnabled()) raw->RunEnable();
    }
    return raw;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    transform_ = t.get();
    // The old transform is disabled while components_ still owns it. The assignment to slot 0 then
    // frees it, so pointers to the old transform must not be kept across this call.
    old->RunDisable();
    components_[0] = std::move(t);
    transform_->MarkDirty();
    if (activeInHierarchy_) {
        transform_->awoken_ = true;
        transform_->Awake();
        transform_->RunEnable();
    }
    return transform_;
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == components_.end()) return;
    c->RunDisable();
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
    // OnDestroy is paired with Awake: a component that never woke gets none. Setting destroyed_
    // first keeps the callback from running twice and hides the component from GetComponent.
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    c->destroyed_ = true;
    // OnDestroy may have changed the list: look again.
    it = std::find_if(components_.begin(), components_.end(),
                      [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

// Walks one path part at a time, taking the first direct child with that name, active or not.
// Empty parts and "." stay in place, so an empty path returns this object and "Body/" equals
// "Body". "Body/../Arm" enters Body, returns here and takes Arm. A missing name, or ".." above a
// root, gives null.
GameObject* GameObject::FindChildByPath(const std::string& path) const {
    const GameObject* g = this;
    size_t start = 0;
    while (g && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            const GameObject* next = nullptr;
            if (part == "..") {
                next = g->parent_;
            } else {
                for (const auto& ch : g->children_)
                    if (ch->name() == part) {
                        next = ch.get();
                        break;
                    }
            }
            g = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(g);
}

namespace {
GameObject* FindByNameRec(GameObject* g, const std::string& name) {
    // Nothing below an inactive object can be active, so the whole branch is skipped.
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name) return g;
    for (const auto& ch : g->children())
        if (auto* f = FindByNameRec(ch.get(), name)) return f;
    return nullptr;
}
GameObject* FindByTagRec(GameObject* g, const std::string& tag) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->tag == tag) return g;
    for (const auto& ch : g->children())
        if (auto* f = FindByTagRec(ch.get(), tag)) return f;
    return nullptr;
}
}  // namespace

// Any slash selects path lookup: "/World/Door" becomes root "World" and rest "Door", while "/Door"
// matches only a root. Without a slash, each root's tree is searched depth first, parents before
// children.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    const bool isPath = nameOrPath.find('/') != std::string::npos;
    std::string rootName = nameOrPath;
    std::string rest;
    if (isPath) {
        const std::string trimmed = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        const size_t slash = trimmed.find('/');
        rootName = trimmed.substr(0, slash);
        rest = slash == std::string::npos ? "" : trimmed.substr(slash + 1);
    }
    for (Scene* s : SceneManager::LoadedScenes()) {
        for (GameObject* r : s->GetRootGameObjects()) {
            if (isPath) {
                if (r->name() != rootName) continue;
                GameObject* g = rest.empty() ? r : r->FindChildByPath(rest);
                // An inactive match does not end the search, because another root may share the
                // name.
                if (g && g->activeInHierarchy()) return g;
            } else if (auto* f = FindByNameRec(r, nameOrPath)) {
                return f;
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* r : s->GetRootGameObjects())
            if (auto* f = FindByTagRec(r, tag)) return f;
    return nullptr;
}

// Returns null when the object has neither parent nor scene, since its ownership is then held
// elsewhere.
std::unique_ptr<GameObject> GameObject::Detach() {
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](const std::unique_ptr<GameObject>& p) { return p.get() == this; });
        if (it != sib.end()) {
            owned = std::move(*it);
            sib.erase(it);
        }
        parent_ = nullptr;
    } else if (scene_) {
        owned = scene_->TakeRoot(this);
    }
    return owned;
}

// Children receive OnDestroy before their parent. Nothing is freed here, so objects in the subtree
// can still be reached during the callbacks.
void GameObject::DestroyTree() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyTree();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        c->destroyed_ = true;
    }
}

void GameObject::DestroyNow() {
    // Stops a callback that destroys the same object again from starting a second teardown.
    if (tearingDown_) return;
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->tearingDown_ = true;
        for (auto& ch : g->children_) mark(ch.get());
    };
    // The whole subtree is marked before the first callback, so SetActive(true) from an OnDisable
    // cannot bring any part of it back.
    mark(this);
    // OnDisable through the subtree, then OnDestroy, then the memory. An object
    // already inactive has nothing enabled below it, so the refresh stops early.
    if (activeInHierarchy_) RefreshActive();
    DestroyTree();
    // A detached object (an asset, a tree being built) is freed by its owner;
    // otherwise the ownership taken here ends the object.
    std::unique_ptr<GameObject> owned = Detach();
}

}  // namespace eng
