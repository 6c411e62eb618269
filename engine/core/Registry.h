#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Component;
class Object;
class Subsystem;

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
};

// What a program is made of: the component types content can name, the loaders of asset kinds
// and the backends the main loop drives. Nothing registers itself: each library exports one
// registration function (eng::RegisterPhysics, RegisterFrameworkComponents, ...) and `main`, each
// tool and each test program call those of the libraries they link:
//   eng::Registry registry;
//   eng::RegisterEngine(registry);
// The tables are the process's own and outlive any Registry value. Registering the same thing
// again is a no-op, so a test may register what it needs in every fixture.
class Registry {
public:
    using BackendFactory = std::unique_ptr<Subsystem> (*)();
    using AssetLoader = std::unique_ptr<Object> (*)(const std::string& path);

    template <class T>
    void Component(const char* name) {
        AddComponent({name, std::type_index(typeid(T)), [] { return std::unique_ptr<eng::Component>(new T()); }});
    }
    // Backends start in the order they were registered (then by their Order()); a factory may
    // return null when the run doesn't want it.
    void Backend(const std::string& name, BackendFactory factory);
    void Loader(std::type_index assetType, AssetLoader loader);

    static const ComponentType* FindComponent(const std::string& name);
    static const ComponentType* ComponentOf(std::type_index type);
    static std::vector<const ComponentType*> Components();

    struct BackendEntry {
        std::string name;
        BackendFactory factory;
    };
    static const std::vector<BackendEntry>& Backends();
    static AssetLoader LoaderOf(std::type_index assetType);

private:
    static void AddComponent(ComponentType t);
};

}  // namespace eng
