/*
 * Holds the process-wide list of component classes and finds them by name or by C++ type. Register
 * fills the table, and the lookups return pointers into it, or null for an unknown class.
 */
#include "engine/core/ComponentRegistry.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace eng {
namespace {
// The vector owns the entries and the maps point at them; unique_ptr keeps their addresses fixed
// while the vector grows.
struct Table {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
// Built on first use, because registrations run during static initialisation, whose order across
// files is not fixed.
Table& T() {
    static Table t;
    return t;
}
}  // namespace

void ComponentRegistry::Register(ComponentType t) {
    auto& tab = T();
    if (tab.byName.count(t.name)) {
        Debug::LogError("Component type '" + t.name + "' is registered twice");
        return;
    }
    auto p = std::make_unique<ComponentType>(std::move(t));
    tab.byName[p->name] = p.get();
    // emplace keeps an existing entry, so a class registered under two names reports the first.
    tab.byType.emplace(p->type, p.get());
    tab.types.push_back(std::move(p));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Of(std::type_index type) {
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& t : T().types) out.push_back(t.get());
    return out;
}

}  // namespace eng
