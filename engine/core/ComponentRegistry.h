/*
 * Lets a component class register its name, type and factory before main starts. The macro defines
 * a static bool whose initialiser calls Add, which passes a ComponentType to Register; content
 * loading can then create the class by name.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Component;

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
};

// Every component class that content can name registers itself once:
//   REGISTER_COMPONENT(MapObject)
class ComponentRegistry {
public:
    // Returns a value so that the call can initialise a variable at namespace scope.
    template <class T>
    static bool Add(const char* name) {
        Register({name, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); }});
        return true;
    }
    static void Register(ComponentType t);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Of(std::type_index type);
    static std::vector<const ComponentType*> All();
};

}  // namespace eng

// Two steps are needed because ## does not expand its operands: the outer macro turns __LINE__
// into, say, 12 before the inner one joins it.
#define OD_REG_CONCAT2(a, b) a##b
#define OD_REG_CONCAT(a, b) OD_REG_CONCAT2(a, b)
#define REGISTER_COMPONENT(T)                                                                  \
    namespace {                                                                                \
    [[maybe_unused]] const bool OD_REG_CONCAT(od_registered_, __LINE__) = ::eng::ComponentRegistry::Add<T>(#T); \
    }
