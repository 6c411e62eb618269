/*
 * Turns prefab and scene JSON into object trees, and copies existing trees. Expand replaces prefab
 * references with the referenced content and merges the local changes in, so BuildNode has no
 * references left to resolve. BuildNode creates the objects and components and queues them, and
 * Build reads their fields once the tree is complete. Clone follows the same order on live
 * objects: structure first, then fields through Reflect. Expanded prefabs are kept in a static
 * cache shared by later builds.
 */
#include "engine/core/PrefabBuilder.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace eng {

// The file-local helpers reach GameObject's internals through this friend.
struct PrefabAccess {
    // Joins two detached objects by setting both sides of the link, parent pointer and child list.
    // It does not refresh scene or active state.
    static void Link(GameObject* parent, std::unique_ptr<GameObject> child) {
        child->parent_ = parent;
        parent->children_.push_back(std::move(child));
    }
};

namespace {

// Expanded JSON by resource path, stored before any changes from the referencing node are merged
// in.
std::unordered_map<std::string, Json>& ExpandedCache() {
    static std::unordered_map<std::string, Json> cache;
    return cache;
}
// The prefabs being expanded right now, outermost first. It is used to detect cycles: if A
// contains B and B contains A, the stack holds A and B when A comes up again.
std::vector<std::string>& ExpandStack() {
    static std::vector<std::string> stack;
    return stack;
}

// Merges an override into a component list: fields of the first component of a type,
// or a new component when the object has none of that type.
void MergeComponents(Json& node, const Json& byType, const std::string& file, const std::string& path) {
    if (!byType.is_object()) throw ContentError(file, path, "expected {\"TypeName\": {fields}}");
    Json& list = node["components"];
    if (list.is_null()) list = Json::array();
    for (auto it = byType.begin(); it != byType.end(); ++it) {
        if (!it.value().is_object()) throw ContentError(file, path + "." + it.key(), "expected an object of fields");
        bool found = false;
        for (Json& c : list) {
            if (c.value("type", "") == it.key()) {
                // A JSON merge patch: nested objects merge, arrays are replaced whole and null
                // removes a key. {"a": 1, "b": 2} patched with {"b": null, "c": 3} becomes {"a":
                // 1, "c": 3}.
                c.merge_patch(it.value());
                found = true;
                break;
            }
        }
        if (!found) {
            Json c = it.value();
            c["type"] = it.key();
            list.push_back(std::move(c));
        }
    }
}

void ApplyOverride(Json& node, const Json& ov, const std::string& file, const std::string& path);

// Applies what stands beside a "prefab" key to the expanded prefab. Plain values replace, the
// transform is patched, and components and children are appended, even when one of the same type
// or name exists. To change an existing one, content uses "override".
void MergeNode(Json& node, const Json& extra, const std::string& file, const std::string& path) {
    for (const char* key : {"name", "active", "layer", "tag"})
        if (extra.contains(key)) node[key] = extra[key];
    if (extra.contains("transform")) {
        Json& t = node["transform"];
        if (t.is_null()) t = Json::object();
        t.merge_patch(extra["transform"]);
    }
    if (extra.contains("components")) {
        const Json& add = extra["components"];
        if (!add.is_array()) throw ContentError(file, path + ".components", "expected an array");
        Json& list = node["components"];
        if (list.is_null()) list = Json::array();
        for (const Json& c : add) list.push_back(c);
    }
    if (extra.contains("children")) {
        const Json& add = extra["children"];
        if (!add.is_array()) throw ContentError(file, path + ".children", "expected an array");
        Json& list = node["children"];
        if (list.is_null()) list = Json::array();
        for (const Json& c : add) list.push_back(c);
    }
    // Runs last, so an override can also reach the components and children appended above.
    if (extra.contains("override")) ApplyOverride(node, extra["override"], file, path + ".override");
}

// Changes what a node already has. Unlike in MergeNode, "components" is an object keyed by type
// and "children" an object keyed by name or path. Each child's value is again an override, applied
// by recursion, and a path that matches no child is an error.
void ApplyOverride(Json& node, const Json& ov, const std::string& file, const std::string& path) {
    if (!ov.is_object()) throw ContentError(file, path, "expected an object");
    for (const char* key : {"name", "active", "layer", "tag"})
        if (ov.contains(key)) node[key] = ov[key];
    if (ov.contains("transform")) {
        Json& t = node["transform"];
        if (t.is_null()) t = Json::object();
        t.merge_patch(ov["transform"]);
    }
    if (ov.contains("components")) MergeComponents(node, ov["components"], file, path + ".components");
    if (ov.contains("children")) {
        const Json& byName = ov["children"];
        if (!byName.is_object()) throw ContentError(file, path + ".children", "expected {\"ChildName\": {override}}");
        for (auto it = byName.begin(); it != byName.end(); ++it) {
            // "A/B" reaches a grandchild.
            Json* target = &node;
            std::string rest = it.key();
            // For "Body/Head" the first round takes "Body" and leaves "Head", the second takes
            // "Head" and leaves nothing, so target ends on the grandchild. Among children of the
            // same name the first one wins. A missing step makes target null and ends the loop.
            while (target && !rest.empty()) {
                const size_t slash = rest.find('/');
                const std::string part = rest.substr(0, slash);
                rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
                Json* next = nullptr;
                if (target->contains("children"))
                    for (Json& ch : (*target)["children"])
                        if (ch.value("name", "") == part) {
                            next = &ch;
                            break;
                        }
                target = next;
            }
            if (!target) throw ContentError(file, path + ".children." + it.key(), "no child of that name");
            ApplyOverride(*target, it.value(), file, path + ".children." + it.key());
        }
    }
}

// A component whose fields are still to be read. The node points into the expanded JSON, which
// therefore has to stay alive and unchanged until the fields are read.
struct Pending {
    Component* component;
    const Json* node;
    std::string path;
};

// Creates the object for one node, then its subtree, but reads no component fields; those go to
// pending. Ownership passes to the parent, or to outRoot when there is no parent, so one of the
// two must be given. The returned pointer doesn't own the object.
GameObject* BuildNode(const Json& node, const std::string& file, const std::string& path, GameObject* parent,
                      std::unique_ptr<GameObject>* outRoot, std::vector<Pending>& pending,
                      std::unordered_set<const GameObject*>& prefabRoots) {
    if (!node.is_object()) throw ContentError(file, path, "expected an object node");
    const std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
    auto owned = GameObject::CreateDetached(name);
    GameObject* go = owned.get();
    // Expand sets this mark on nodes that came from a prefab reference; the set carries it over to
    // the field reading in Build.
    if (node.value("__prefabRoot", false)) prefabRoots.insert(go);
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) throw ContentError(file, path + ".active", "expected true or false");
        go->SetActive(node["active"].get<bool>());
    }
    if (node.contains("layer")) {
        if (!node["layer"].is_number_integer()) throw ContentError(file, path + ".layer", "expected a layer number");
        go->layer = node["layer"].get<int>();
    }
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) throw ContentError(file, path + ".tag", "expected a string");
        go->tag = node["tag"].get<std::string>();
    }
    if (node.contains("transform")) {
        const Json& t = node["transform"];
        if (!t.is_object()) throw ContentError(file, path + ".transform", "expected an object");
        if (t.contains("type") && t["type"] != "Transform") {
            const std::string typeName = t["type"].is_string() ? t["type"].get<std::string>() : "";
            const ComponentType* type = Registry::FindComponent(typeName);
            std::unique_ptr<Component> made = type ? type->create() : nullptr;
            auto* tr = dynamic_cast<Transform*>(made.get());
            // Until this check passes, made still owns the component, so a wrong class is freed
            // when the exception leaves. Only then does ownership move to the unique_ptr of the
            // right type.
            if (!tr) throw ContentError(file, path + ".transform.type", "expected the name of a transform class");
            made.release();
            go->ReplaceTransform(std::unique_ptr<Transform>(tr));
        }
        // Queued after a possible ReplaceTransform, so that the entry points at the transform the
        // object ends up with.
        pending.push_back({go->transform(), &t, path + ".transform"});
    }
    if (node.contains("components")) {
        const Json& list = node["components"];
        if (!list.is_array()) throw ContentError(file, path + ".components", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string cpath = path + ".components[" + std::to_string(i) + "]";
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw ContentError(file, cpath, "expected {\"type\": ComponentName, ...}");
            const std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = Registry::FindComponent(typeName);
            if (!type) throw ContentError(file, cpath + ".type", "unknown component type \"" + typeName + "\"");
            Component* comp = go->AttachComponent(type->create());
            pending.push_back({comp, &c, cpath});
        }
    }
    // Moving the unique_ptr doesn't move the object, so go stays valid for the children below. If
    // one of them throws, the partly built tree is freed through its root.
    if (parent) {
        PrefabAccess::Link(parent, std::move(owned));
    } else {
        *outRoot = std::move(owned);
    }
    if (node.contains("children")) {
        const Json& list = node["children"];
        if (!list.is_array()) throw ContentError(file, path + ".children", "expected an array");
        for (size_t i = 0; i < list.size(); ++i)
            BuildNode(list[i], file, path + ".children[" + std::to_string(i) + "]", go, nullptr, pending, prefabRoots);
    }
    return go;
}

}  // namespace

// Returns a copy of the node with the prefab references in it and its children resolved. A prefab
// file whose own root is a reference works too, because the file's content goes through Expand
// before it is cached.
Json PrefabBuilder::Expand(const Json& node, const std::string& file, const std::string& path) {
    if (!node.is_object()) throw ContentError(file, path, "expected an object node");
    Json out;
    if (node.contains("prefab")) {
        if (!node["prefab"].is_string()) throw ContentError(file, path + ".prefab", "expected a resource path");
        const std::string prefab = node["prefab"].get<std::string>();
        auto& cache = ExpandedCache();
        auto it = cache.find(prefab);
        if (it == cache.end()) {
            auto& stack = ExpandStack();
            // Looking only on a cache miss is enough: a prefab enters the cache after its
            // expansion is finished, so one that contains itself is not there yet.
            for (const auto& s : stack)
                if (s == prefab) throw ContentError(file, path + ".prefab", "prefab \"" + prefab + "\" contains itself");
            Json raw;
            try {
                raw = Resources::ReadJson(prefab);
            } catch (const ContentError& e) {
                throw ContentError(file, path + ".prefab", std::string("prefab could not be read: ") + e.what());
            }
            stack.push_back(prefab);
            Json expanded;
            try {
                expanded = Expand(raw, prefab + ".json", "");
            } catch (...) {
                // Without this, a failed prefab would stay on the stack and its next use would be
                // reported as containing itself.
                stack.pop_back();
                throw;
            }
            stack.pop_back();
            // A prefab without a name takes the last part of its path: "UI/Button" gives "Button".
            if (!expanded.contains("name")) expanded["name"] = std::filesystem::path(prefab).filename().string();
            // The nested Expand may have added entries and invalidated the old iterator, so it is
            // taken afresh from emplace.
            it = cache.emplace(prefab, std::move(expanded)).first;
        }
        // A copy, so that the merge below changes this use of the prefab and not the cached one.
        out = it->second;
        out["__prefabRoot"] = true;
        Json extra = node;
        extra.erase("prefab");
        // Children added beside a nested prefab may themselves be prefabs.
        if (extra.contains("children") && extra["children"].is_array())
            for (size_t i = 0; i < extra["children"].size(); ++i)
                extra["children"][i] = Expand(extra["children"][i], file, path + ".children[" + std::to_string(i) + "]");
        // The added children are already expanded here, since MergeNode appends them as they are.
        MergeNode(out, extra, file, path);
        return out;
    }
    out = node;
    if (out.contains("children")) {
        Json& list = out["children"];
        if (!list.is_array()) throw ContentError(file, path + ".children", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) list[i] = Expand(list[i], file, path + ".children[" + std::to_string(i) + "]");
    }
    return out;
}

// Expands, creates the tree, then reads the fields. expanded must outlive the last loop, because
// pending points into it. An exception at any step frees what was built so far.
std::unique_ptr<GameObject> PrefabBuilder::Build(const Json& node, const std::string& file) {
    const Json expanded = Expand(node, file, "");
    std::vector<Pending> pending;
    std::unordered_set<const GameObject*> prefabRoots;
    std::unique_ptr<GameObject> root;
    BuildNode(expanded, file, "", nullptr, &root, pending, prefabRoots);
    // Fields are read once the whole tree exists, so references can point anywhere in it.
    for (const Pending& p : pending) {
        ReadContext ctx{file, p.component->gameObject(), &prefabRoots};
        // "type" names the class; a field of that name must not read it.
        Json fields = *p.node;
        // Erased from a copy, as the node itself is const.
        fields.erase("type");
        Fields f = Fields::Reader(fields, ctx, p.path);
        p.component->Reflect(f);
    }
    return root;
}

std::unique_ptr<GameObject> PrefabBuilder::LoadPrefab(const std::string& path) {
    Json j = Resources::ReadJson(path);
    // Set before Build, so the file's name also wins over that of a prefab its root refers to:
    // "Enemies/Boss" built on "Enemies/Base" is named "Boss".
    if (j.is_object() && !j.contains("name")) j["name"] = std::filesystem::path(path).filename().string();
    auto go = Build(j, path + ".json");
    go->MarkAsAsset();
    return go;
}

std::unique_ptr<GameObject> PrefabBuilder::BuildScene(const std::string& name) {
    const std::string path = "Scenes/" + name;
    const Json j = Resources::ReadJson(path);
    if (!j.is_object() || !j.contains("roots") || !j["roots"].is_array())
        throw ContentError(path + ".json", "", "expected {\"roots\": [objects]}");
    // The roots become children of one temporary holder, so they are built as a single tree and
    // references can cross from one root to another. TakeChildren separates them afterwards.
    // Errors name the holder's layout: a fault in the third root is reported under ".children[2]".
    Json holder = {{"name", name}, {"children", j["roots"]}};
    return Build(holder, path + ".json");
}

std::vector<std::unique_ptr<GameObject>> PrefabBuilder::TakeChildren(GameObject& holder) {
    std::vector<std::unique_ptr<GameObject>> out = std::move(holder.children_);
    holder.children_.clear();
    // The roots may outlive the holder, and a parent pointer left in place would dangle.
    for (auto& c : out) c->parent_ = nullptr;
    return out;
}

// The next reference to a prefab reads its resource and expands it again. Trees already built are
// not affected.
void PrefabBuilder::ClearCache() { ExpandedCache().clear(); }

namespace {
struct ClonePair {
    Component* from;
    Component* to;
};
}  // namespace

// Copies a tree in two passes. The first creates the objects and components and maps each original
// to its copy; the second copies the fields with that map at hand. One pass would not do: a field
// on the root may refer to a grandchild whose copy doesn't exist yet.
std::unique_ptr<GameObject> PrefabBuilder::Clone(const GameObject& original) {
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copyTree = [&](const GameObject& src) {
        auto dst = GameObject::CreateDetached(src.name());
        // Set directly rather than through SetActive, since the new object is still being put
        // together.
        dst->activeSelf_ = src.activeSelf_;
        dst->layer = src.layer;
        dst->tag = src.tag;
        ctx.map[&src] = dst.get();
        for (const auto& c : src.components_) {
            // Components already destroyed but still in the list get no copy and no map entry.
            if (c->destroyed_) continue;
            Component* copy = nullptr;
            // typeid on the dereferenced component gives its actual class, not Component, so the
            // copy is created as the same class.
            const ComponentType* type = Registry::ComponentOf(std::type_index(typeid(*c)));
            if (c.get() == src.transform_) {
                if (typeid(*c) == typeid(Transform)) {
                    // The new object already has a plain transform, so it is reused; a transform
                    // of another class has to be swapped in.
                    copy = dst->transform_;
                } else if (type) {
                    // The static_cast holds because the type was looked up from the class of the
                    // source's own transform.
                    auto* tr = static_cast<Transform*>(type->create().release());
                    copy = dst->ReplaceTransform(std::unique_ptr<Transform>(tr));
                }
            } else if (type) {
                copy = dst->AttachComponent(type->create());
            } else {
                // Only this component is left out; the rest of the tree is still copied.
                Debug::LogError("Component of '" + src.name() + "' can't be copied: its class is not registered");
            }
            if (copy) {
                ctx.map[c.get()] = copy;
                pairs.push_back({c.get(), copy});
            }
        }
        for (const auto& ch : src.children_) PrefabAccess::Link(dst.get(), copyTree(*ch));
        return dst;
    };
    auto root = copyTree(original);
    // Both sides go through Reflect: the source's pass fills slots with the addresses of its
    // fields, and the copy's pass reads from them. The addresses carry no types, so a Reflect must
    // visit the same fields in the same order on both objects. A field list that depends on the
    // object's values would pair the wrong ones.
    for (const ClonePair& p : pairs) {
        std::vector<const void*> slots;
        Fields collect = Fields::Collector(slots);
        p.from->Reflect(collect);
        Fields assign = Fields::Assigner(slots, ctx);
        p.to->Reflect(assign);
    }
    return root;
}

}  // namespace eng
