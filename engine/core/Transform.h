/*
 * Declares the placement of a scene object together with the conversions between local and world
 * space. Only the local values are real state; the world matrix and rotation are caches that const
 * getters refill on demand, so the getters can write to them. Changes to the local values must end
 * in MarkDirty, or readers here and in the children keep seeing the old placement.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

// Says whether Translate and Rotate take their input along the world axes or the object's own.
enum class Space { World, Self };

// Placement of a scene object: local position, rotation and scale relative to the
// parent. The hierarchy itself lives in GameObject; Transform is its spatial view.
class Transform : public Component {
public:
    Transform() = default;

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    // Worked out from the quaternion, so the angles may differ from the ones that were set while
    // meaning the same rotation.
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // These axes come from the rotation alone, so scale doesn't change their length.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const;
    // Inverts the matrix on each call, so keep the result when converting many points.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Applies scale, rotation and position. At (10,0,0) with scale 2 and no rotation, (1,0,0)
    // becomes (12,0,0) here, (1,0,0) with TransformDirection and (2,0,0) with TransformVector.
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const;
    // With worldPositionStays false the local values are kept, so the object moves along with its
    // new parent's space.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Grows whenever this placement or one above it changes (for caches elsewhere).
    uint64_t version() const;

    void Reflect(Fields& f) override;
    // Invalidates the cached world placement of this transform and its children.
    void MarkDirty();

protected:
    // Called after any change of the world placement of this transform.
    virtual void OnPlacementChanged() {}

private:
    friend class GameObject;

    Vector3 localPosition_{0, 0, 0};
    // SetLocalRotation normalizes what it stores; code that writes the field directly has to pass
    // a unit quaternion.
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};

    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_ = Quaternion::identity();
    // Starts true, so the first read computes the world placement instead of returning the
    // identity defaults.
    mutable bool dirty_ = true;
    // Starts at 1, so a cache elsewhere that begins at 0 sees a change on its first comparison.
    uint64_t version_ = 1;
};

}  // namespace eng
