/*
 * Creates and destroys child objects that each carry a CameraIntroPath, listing them in creation
 * order so that DeletePath takes the newest.
 */
#include "game/camera/CameraIntroPathConfig.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/camera/CameraIntroPath.h"

void CameraIntroPathConfig::AddPath() {
    // Numbered from the list size: with two paths listed, the next is [@Path]3.
    auto* go = eng::GameObject::Create("[@Path]" + std::to_string(lsPath.size() + 1), transform());
    go->transform()->SetLocalPosition(eng::Vector3::zero());
    go->transform()->SetLocalRotation(eng::Quaternion::identity());
    lsPath.emplace_back(go->AddComponent<CameraIntroPath>());
}

void CameraIntroPathConfig::DeletePath() {
    if (lsPath.empty()) return;
    // Destroys the path's whole object, not just the component.
    if (CameraIntroPath* p = lsPath.back().get()) eng::Object::DestroyImmediate(p->gameObject());
    lsPath.pop_back();
}

void CameraIntroPathConfig::ClearPath() {
    for (auto& r : lsPath)
        if (CameraIntroPath* p = r.get()) eng::Object::DestroyImmediate(p->gameObject());
    lsPath.clear();
}

void CameraIntroPathConfig::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("lsPath", lsPath);
}
