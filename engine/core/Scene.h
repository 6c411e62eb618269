#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// A loaded scene: a name, a build index and its root objects, which it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Takes ownership of a root; its lifecycle starts when the scene is loaded.
    GameObject* AddRoot(std::unique_ptr<GameObject> go, int index = -1);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;

    std::unique_ptr<GameObject> TakeRoot(GameObject* go);
    int RootIndex(const GameObject* go) const;
    void MoveRoot(GameObject* go, int index);
    void DestroyAllRoots();

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
