/*
 * Keeps two parallel lists, the point objects and their world positions, where one index means the
 * same point in both. AddPoint and DeletePoint change both lists at the end, and Awake refreshes
 * the positions from the objects that still exist.
 */
#include "game/camera/CameraIntroPath.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void CameraIntroPath::Awake() {
    // The stored points follow the point objects as they were placed.
    for (size_t i = 0; i < lsPoint.size() && i < listPoint.size(); ++i)
        if (eng::Transform* t = listPoint[i].get(); t && !(lsPoint[i] == t->position())) lsPoint[i] = t->position();
}

void CameraIntroPath::AddPoint() {
    auto* go = eng::GameObject::Create("[@Point]" + std::to_string(listPoint.size() + 1), transform());
    go->transform()->SetLocalPosition(eng::Vector3::zero());
    go->transform()->SetLocalRotation(eng::Quaternion::identity());
    listPoint.emplace_back(go->transform());
    lsPoint.push_back(go->transform()->position());
}

void CameraIntroPath::DeletePoint() {
    if (listPoint.empty()) return;
    // A point object that is already gone is skipped, but its entries are still removed so the
    // lists stay in step.
    if (eng::Transform* t = listPoint.back().get()) eng::Object::DestroyImmediate(t->gameObject());
    listPoint.pop_back();
    if (!lsPoint.empty()) lsPoint.pop_back();
}

void CameraIntroPath::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("lsPoint", lsPoint);
    f("listPoint", listPoint);
}
