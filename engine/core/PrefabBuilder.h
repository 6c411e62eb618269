#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// Builds object hierarchies from JSON. A node is
//   { "name", "active", "layer", "tag", "transform": {position, rotation (Euler degrees), scale},
//     "components": [ {"type": "MapObject", "speed": 6, ...} ], "children": [ ... ] }
// or a nested prefab: { "prefab": "Hazards/Roller", "name"?, "active"?, "transform"?,
//     "override": { "components": {"MapObject": {"speed": 8}}, "children": {"Renderer": {...}} } }.
// References inside a file are relative paths from the object holding the field
// ({"ref": "Renderer#CollideDetector"}, ".." goes up, a leading "/" starts at the root);
// assets are resource paths ({"asset": "Sprites/skin_03"}).
class PrefabBuilder {
public:
    // The asset hierarchy of resources/<path>.json (not in any scene).
    static std::unique_ptr<GameObject> LoadPrefab(const std::string& path);
    // A holder whose children are the roots of resources/Scenes/<name>.json.
    static std::unique_ptr<GameObject> BuildScene(const std::string& name);
    // Builds a detached hierarchy from a node; `file` names the source in errors.
    static std::unique_ptr<GameObject> Build(const nlohmann::json& node, const std::string& file);
    // The node with every nested prefab expanded (cached per prefab file).
    static nlohmann::json Expand(const nlohmann::json& node, const std::string& file, const std::string& path);
    static std::vector<std::unique_ptr<GameObject>> TakeChildren(GameObject& holder);
    // A deep copy of a hierarchy; references inside it point into the copy.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);
    static void ClearCache();
};

}  // namespace eng
