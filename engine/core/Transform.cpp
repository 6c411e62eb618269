/*
 * Stores placement relative to the parent and works out the world placement only when it is read.
 * The setters write local values and call MarkDirty, which invalidates the whole subtree; the next
 * read of a world value recomputes it from the nearest ancestor whose cache is still valid. World
 * setters convert their input to local space and go through the local setters. Parent and child
 * links are read from GameObject, and reparenting moves the owning pointer between the children
 * and root lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

// Visits the whole subtree even if this transform is already dirty, because the versions and hooks
// below must register each change. The hook runs before the children are marked, so it shouldn't
// read their world placement.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    OnPlacementChanged();
    if (!gameObject()) return;
    for (const auto& ch : gameObject()->children_) ch->transform_->MarkDirty();
}

uint64_t Transform::version() const { return version_; }

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (Transform* p = parent()) {
            // With the parent at (10,0,0) and scale 2, a local position of (1,0,0) ends up at 10 +
            // 2 * 1 = 12 on x. The rotation is combined separately as quaternions, so scale in the
            // matrix can't distort it.
            localToWorld_ = p->localToWorldMatrix() * local;
            worldRotation_ = (p->rotation() * localRotation_).normalized();
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quaternion Transform::rotation() const {
    // Called only to refresh the cache, which also fills worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies the scales up the chain per axis and ignores the rotations between them, so with
    // a rotated child under an unevenly scaled parent it is an approximation.
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    Transform* par = parent();
    // Converts to the parent's space: for a parent at (10,0,0) with scale 2, world x 12 is stored
    // as (12 - 10) / 2 = 1.
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* par = parent();
    // Takes the parent's rotation out first: if the parent already has the wanted world rotation,
    // the local one becomes identity.
    SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, and on the left about the world
    // axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Rotates the offset from the point: around (1,0,0), half a turn about y takes (3,0,0) to
    // (-1,0,0), as the offset 2 becomes -2.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::parent() const {
    GameObject* g = gameObject();
    return g && g->parent_ ? g->parent_->transform_ : nullptr;
}

Transform* Transform::root() const {
    GameObject* g = gameObject();
    return g ? g->root()->transform_ : nullptr;
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children_.size()) : 0; }

Transform* Transform::GetChild(int index) const {
    const auto& ch = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(ch.size())) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return ch[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* g = gameObject()->FindChildByPath(path);
    // A path that leads back to this same object counts as not found.
    return g && g != gameObject() ? g->transform_ : nullptr;
}

// A transform counts as a child of itself; SetParent relies on this to refuse itself as its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    if (g->parent_) {
        const auto& sib = g->parent_->children_;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == g) return static_cast<int>(i);
        return 0;
    }
    return g->scene_ ? g->scene_->RootIndex(g) : 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    if (!g->parent_) {
        if (g->scene_) g->scene_->MoveRoot(g, index);
        return;
    }
    auto& sib = g->parent_->children_;
    const int cur = GetSiblingIndex();
    // The index is the final position after the move: in A, B, C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (cur == index) return;
    auto owned = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(owned));
}

// Larger than a real child count, so the clamp turns it into the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + g->name() + "' can't become a child of its own descendant");
        return;
    }
    // Read before Detach, while the old parent still defines the world placement.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();

    Scene* oldScene = g->scene_;
    std::unique_ptr<GameObject> owned = g->Detach();
    if (!owned) {
        Debug::LogError("SetParent: '" + g->name() + "' has no owner to move from");
        return;
    }
    if (newParent) {
        GameObject* p = newParent->gameObject();
        g->parent_ = p;
        p->children_.push_back(std::move(owned));
        g->SetSceneRecursive(p->scene_);
    } else {
        Scene* s = oldScene ? oldScene : SceneManager::GetActiveScene();
        g->parent_ = nullptr;
        g->SetSceneRecursive(s);
        s->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        Transform* par = parent();
        // The fields are written directly instead of through the setters, so the subtree is marked
        // dirty once, below.
        if (par) {
            localPosition_ = par->InverseTransformPoint(wp);
            localRotation_ = (Quaternion::Inverse(par->rotation()) * wr).normalized();
            const Vector3 ps = par->lossyScale();
            // World scale 3 under a parent scale of 2 gives 1.5. An axis where the parent's scale
            // is 0 gets 0 instead of a division by zero.
            localScale_ = Vector3{ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    g->RefreshActive();
    // Goes by index and rereads the size, so a callback that adds a component doesn't invalidate
    // the loop.
    for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->OnTransformParentChanged();
}

// Works from the last child back, so the children that become roots are appended in reverse order.
// Each keeps its world placement.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr);
}

void Transform::Reflect(Fields& f) {
    f("position", localPosition_);
    // A clone copies the quaternion itself, which avoids the rounding of a trip through Euler
    // angles.
    if (f.cloning()) {
        f("rotation", localRotation_);
    } else {
        // Files hold Euler angles in degrees.
        Vector3 euler = localRotation_.eulerAngles();
        f("rotation", euler);
        // Without a rotation in the file, the current quaternion is left exactly as it was.
        if (f.reading() && f.has("rotation")) localRotation_ = Quaternion::Euler(euler);
    }
    f("scale", localScale_);
    if (!f.writing()) MarkDirty();
}

}  // namespace eng
