#include "engine/core/Fields.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace eng {

Object* ReadContext::ResolveRef(const std::string& ref) const {
    if (!self) return nullptr;
    if (ref.empty() || ref == ".") return self;
    if (ref[0] == '/') {
        GameObject* top = self;
        while (top->parent() && !(prefabRoots && prefabRoots->count(top))) top = top->parent();
        const std::string rest = ref.substr(1);
        return rest.empty() ? top : top->FindChildByPath(rest);
    }
    return self->FindChildByPath(ref);
}

namespace {
// "/A/B" from the top of `root`'s tree; empty when `g` is not inside it.
bool PathFromRoot(const GameObject* root, const GameObject* g, std::string& out) {
    std::string path;
    for (const GameObject* p = g; p; p = p->parent()) {
        if (p == root) {
            out = "/" + path;
            return true;
        }
        path = path.empty() ? p->name() : p->name() + "/" + path;
    }
    return false;
}
}  // namespace

Json WriteContext::RefToJson(const Object* target) const {
    if (!target) return nullptr;
    const std::string asset = Resources::PathOf(target);
    if (!asset.empty()) return Json{{"asset", asset}};
    const auto* comp = dynamic_cast<const Component*>(target);
    const GameObject* g = comp ? comp->gameObject() : dynamic_cast<const GameObject*>(target);
    std::string path;
    if (!g || !root || !PathFromRoot(root, g, path)) return nullptr;
    if (comp) {
        // Appended in two steps: g++ 12 misreads `"#" + std::string` here as an overlapping copy.
        path += '#';
        path += dynamic_cast<const Transform*>(comp) ? std::string("Transform") : comp->TypeName();
    }
    return Json{{"ref", path}};
}

void Fields::Fail(const std::string& path, const std::string& expected) const {
    throw ContentError(rctx_ ? rctx_->file : std::string(), path, expected);
}

namespace detail {
Object* FindComponentByName(GameObject* go, const std::string& typeName) {
    if (typeName == "Transform") return go->transform();
    for (const auto& c : go->components())
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}
GameObject* AsGameObject(Object* o) { return dynamic_cast<GameObject*>(o); }
std::string TypeLabel(const std::type_info& type) {
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    const ComponentType* t = Registry::ComponentOf(std::type_index(type));
    return t ? t->name : std::string(type.name());
}
}  // namespace detail

}  // namespace eng
