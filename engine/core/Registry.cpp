/*
 * Keeps the process-wide tables behind Registry: component types, backend factories and asset
 * loaders. Registration calls fill them and the static lookups read them, all through T(), which
 * builds the tables on first use. The first registration of a name or asset type wins: an
 * identical repeat is ignored, a conflicting one is logged and dropped.
 */
#include "engine/core/Registry.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace eng {
namespace {
struct Tables {
    // Owns the entries. byName and byType point to the heap objects, which stay put when this
    // vector grows.
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::vector<Registry::BackendEntry> backends;
    std::unordered_map<std::type_index, Registry::AssetLoader> loaders;
};
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

void Registry::AddComponent(ComponentType t) {
    auto& tab = T();
    if (auto it = tab.byName.find(t.name); it != tab.byName.end()) {
        if (it->second->type != t.type) Debug::LogError("Component type '" + t.name + "' is registered twice");
        return;
    }
    auto p = std::make_unique<ComponentType>(std::move(t));
    tab.byName[p->name] = p.get();
    // emplace keeps the first entry, so a type registered under two names is found by type under
    // the first one, while FindComponent knows both.
    tab.byType.emplace(p->type, p.get());
    tab.types.push_back(std::move(p));
}

void Registry::Backend(const std::string& name, BackendFactory factory) {
    for (const auto& b : T().backends) {
        if (b.name != name) continue;
        if (b.factory != factory) Debug::LogError("Backend '" + name + "' is registered twice");
        return;
    }
    T().backends.push_back({name, factory});
}

void Registry::Loader(std::type_index assetType, AssetLoader loader) {
    auto [it, added] = T().loaders.emplace(assetType, loader);
    if (!added && it->second != loader) Debug::LogError(std::string("Two loaders for assets of type ") + assetType.name());
}

const ComponentType* Registry::FindComponent(const std::string& name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : it->second;
}

const ComponentType* Registry::ComponentOf(std::type_index type) {
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> Registry::Components() {
    std::vector<const ComponentType*> out;
    for (auto& t : T().types) out.push_back(t.get());
    return out;
}

// The list is in registration order, and later Backend calls show through the returned reference.
const std::vector<Registry::BackendEntry>& Registry::Backends() { return T().backends; }

Registry::AssetLoader Registry::LoaderOf(std::type_index assetType) {
    auto it = T().loaders.find(assetType);
    return it == T().loaders.end() ? nullptr : it->second;
}

}  // namespace eng
