/*
 * Finds files under an ordered list of root folders and turns them into assets owned by one shared
 * state. LoadChecked in the header asks Cached first, then makes the asset through ReadAsset for
 * scriptable objects or RunLoader for other kinds, and hands it to Store, so a later request for
 * the same path and type gets the same pointer. Text and JSON reads go through Find, which sets up
 * default roots when there are none. A load that throws never reaches Store, so the next request
 * tries again.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/core/Registry.h"
#include "engine/core/ScriptableObject.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// A path is cached once per requested type, so one file loaded as two types gives two separate
// assets.
struct Key {
    std::string path;
    std::type_index type;
    bool operator<(const Key& o) const {
        if (path != o.path) return path < o.path;
        return type < o.type;
    }
};
struct ResourcesState {
    std::vector<fs::path> roots;
    std::map<Key, std::unique_ptr<Object>> cache;
    // Reverse lookup for PathOf. Its keys are addresses of objects in cache, so an entry must go
    // when its asset does.
    std::unordered_map<const Object*, std::string> paths;
};
ResourcesState& ResourcesShared() {
    static ResourcesState s;
    return s;
}

std::unique_ptr<Object> LoadText(const std::string& path) {
    auto t = std::make_unique<TextAsset>();
    auto file = Resources::Find(path);
    // Each attempt searches all roots: "Notes" finds Notes.txt before Notes.json, even if the
    // .json file lies in an earlier root.
    if (!file) file = Resources::Find(path + ".txt");
    if (!file) file = Resources::Find(path + ".json");
    if (!file) throw ContentError(path, "", "text resource not found");
    std::ifstream in(*file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    t->text = ss.str();
    t->SetName(fs::path(path).filename().string());
    return t;
}

std::unique_ptr<Object> LoadPrefab(const std::string& path) {
    std::unique_ptr<GameObject> go = PrefabBuilder::LoadPrefab(path);
    return std::unique_ptr<Object>(go.release());
}
}  // namespace

// Code that never chose its roots (tests, tools) gets the default ones.
void Resources::EnsureRoots() {
    // An empty list counts as not chosen, so SetRoots with no folders brings the defaults back at
    // the next lookup.
    if (!ResourcesShared().roots.empty()) return;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    UseDefaultRoots(ec ? fs::current_path() : exe.parent_path());
}

void Resources::SetRoots(std::vector<fs::path> roots) { ResourcesShared().roots = std::move(roots); }
void Resources::AddRoot(const fs::path& root) {
    EnsureRoots();  // an added root goes after the defaults, never in place of them
    auto& r = ResourcesShared().roots;
    if (std::find(r.begin(), r.end(), root) == r.end()) r.push_back(root);
}
const std::vector<fs::path>& Resources::Roots() { return ResourcesShared().roots; }

// Replaces the whole list, so call it before AddRoot or the added roots are lost. Candidates that
// aren't existing folders are skipped silently, and the order of the addIf calls is the search
// order. An override shuts out the environment variable, the executable's and the source folders,
// but generated resources are still added.
void Resources::UseDefaultRoots(const fs::path& exeDir, const std::string& overrideDir) {
    std::vector<fs::path> roots;
    auto addIf = [&](const fs::path& p) {
        std::error_code ec;
        if (!p.empty() && fs::is_directory(p, ec) && std::find(roots.begin(), roots.end(), p) == roots.end())
            roots.push_back(p);
    };
    if (!overrideDir.empty()) {
        addIf(overrideDir);
    } else {
        if (const char* env = std::getenv("OD_RESOURCES")) addIf(env);
        addIf(exeDir / "resources");
        addIf(exeDir / ".." / "share" / "obstacle-dash" / "resources");
#ifdef OD_SOURCE_RESOURCES
        addIf(OD_SOURCE_RESOURCES);
#endif
    }
    // Pictures drawn at build time live in the build tree.
    addIf(exeDir / "generated" / "resources");
#ifdef OD_GENERATED_RESOURCES
    addIf(OD_GENERATED_RESOURCES);
#endif
    ResourcesShared().roots = std::move(roots);
}

std::optional<fs::path> Resources::Find(const std::string& relativeFile) {
    EnsureRoots();
    // ".." is refused anywhere in the text, so even "Map..1.json" is not found. A leading "/"
    // would make r / relativeFile drop the root.
    if (relativeFile.empty() || relativeFile.find("..") != std::string::npos || relativeFile[0] == '/') return std::nullopt;
    for (const auto& r : ResourcesShared().roots) {
        fs::path p = r / relativeFile;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::string Resources::ReadText(const std::string& relativeFile) {
    auto file = Find(relativeFile);
    if (!file) throw ContentError(relativeFile, "", "file not found in the resources folders");
    std::ifstream in(*file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

nlohmann::json Resources::ReadJson(const std::string& path) {
    const std::string file = path + ".json";
    const std::string text = ReadText(file);
    std::string why;
    nlohmann::json j = JsonText::Parse(text, &why);
    if (j.is_discarded()) throw ContentError(file, "", "invalid JSON: " + why);
    return j;
}

// Looks at the folder itself, not its subfolders; the extension includes the dot. Map1.json in
// "Maps" becomes "Maps/Map1", which ReadJson accepts, and a name present in several roots is
// listed once. The sort goes by characters, so "Maps/Map10" comes before "Maps/Map2".
std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) {
    EnsureRoots();
    std::vector<std::string> out;
    for (const auto& r : ResourcesShared().roots) {
        std::error_code ec;
        const fs::path dir = r / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (!e.is_regular_file() || e.path().extension() != extension) continue;
            const std::string rel = (fs::path(folder) / e.path().stem()).generic_string();
            if (std::find(out.begin(), out.end(), rel) == out.end()) out.push_back(rel);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

Object* Resources::Cached(const std::string& path, std::type_index type) {
    auto it = ResourcesShared().cache.find(Key{path, type});
    return it == ResourcesShared().cache.end() ? nullptr : it->second.get();
}

void Resources::Store(const std::string& path, std::type_index type, std::unique_ptr<Object> obj) {
    if (obj->name().empty()) obj->SetName(fs::path(path).filename().string());
    // Must come before the move below, which leaves obj null.
    ResourcesShared().paths[obj.get()] = path;
    ResourcesShared().cache[Key{path, type}] = std::move(obj);
}

std::unique_ptr<Object> Resources::RunLoader(std::type_index type, const std::string& path) {
    // Text and prefabs are the core's own kinds; the other libraries register theirs.
    if (type == std::type_index(typeid(TextAsset))) return LoadText(path);
    if (type == std::type_index(typeid(GameObject))) return LoadPrefab(path);
    const Registry::AssetLoader loader = Registry::LoaderOf(type);
    if (!loader) throw ContentError(path, "", "no loader for this kind of asset");
    return loader(path);
}

void Resources::ReadAsset(ScriptableObject& asset, const std::string& path) {
    const Json j = ReadJson(path);
    if (!j.is_object()) throw ContentError(path + ".json", "", "expected an object");
    ReadContext ctx{path + ".json", nullptr};
    Fields f = Fields::Reader(j, ctx, "");
    asset.Reflect(f);
    // Set after Reflect, so the file name wins over a name read there. OnLoaded runs last and sees
    // both, but the asset isn't stored yet, so PathOf still gives an empty string for it.
    asset.SetName(fs::path(path).filename().string());
    asset.OnLoaded();
}

std::string Resources::PathOf(const Object* asset) {
    auto it = ResourcesShared().paths.find(asset);
    return it == ResourcesShared().paths.end() ? std::string() : it->second;
}

void Resources::UnloadAsset(Object* asset) {
    auto& st = ResourcesShared();
    for (auto it = st.cache.begin(); it != st.cache.end(); ++it) {
        if (it->second.get() == asset) {
            // A later object may get the same address and would otherwise inherit this path.
            st.paths.erase(asset);
            st.cache.erase(it);
            return;
        }
    }
}

void Resources::UnloadAll() {
    ResourcesShared().cache.clear();
    ResourcesShared().paths.clear();
}

}  // namespace eng
