#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class ScriptableObject;

// Content loaded by path from the resources folders, with a cache:
//   Resources::Load<GameConfig>("GameConfig") reads resources/GameConfig.json.
// Several roots are searched in order (the source resources, then generated ones).
class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(const std::filesystem::path& root);
    static const std::vector<std::filesystem::path>& Roots();
    static void EnsureRoots();
    // The default roots: --resources DIR, $OD_RESOURCES, beside the executable, the source tree.
    static void UseDefaultRoots(const std::filesystem::path& executableDir, const std::string& overrideDir = "");

    // The file of a resource, extension included ("Maps/Map1.json").
    static std::optional<std::filesystem::path> Find(const std::string& relativeFile);
    static std::string ReadText(const std::string& relativeFile);
    // Reads "<path>.json"; throws ContentError naming the file on a parse error.
    static nlohmann::json ReadJson(const std::string& path);
    // Resource paths (without extension) of the files in a folder, sorted.
    static std::vector<std::string> List(const std::string& folder, const std::string& extension = ".json");

    // Loads or returns the cached asset; logs the reason and returns null on failure.
    template <class T>
    static T* Load(const std::string& path) {
        try {
            return LoadChecked<T>(path);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
            return nullptr;
        }
    }
    // The same, but bad or missing content throws ContentError.
    template <class T>
    static T* LoadChecked(const std::string& path) {
        const std::type_index key(typeid(T));
        if (Object* cached = Cached(path, key)) return static_cast<T*>(cached);
        std::unique_ptr<Object> made;
        if constexpr (std::is_base_of_v<ScriptableObject, T>) {
            auto asset = std::make_unique<T>();
            ReadAsset(*asset, path);
            made = std::move(asset);
        } else {
            made = RunLoader(key, path);
        }
        T* typed = dynamic_cast<T*>(made.get());
        if (!typed) throw ContentError(path, "", "is not an asset of the requested kind");
        Store(path, key, std::move(made));
        return typed;
    }

    // The resource path an asset was loaded from, or empty.
    static std::string PathOf(const Object* asset);
    static void UnloadAsset(Object* asset);
    static void UnloadAll();

private:
    static Object* Cached(const std::string& path, std::type_index type);
    static void Store(const std::string& path, std::type_index type, std::unique_ptr<Object> obj);
    static std::unique_ptr<Object> RunLoader(std::type_index type, const std::string& path);
    static void ReadAsset(ScriptableObject& asset, const std::string& path);
};

}  // namespace eng
