#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"

namespace eng {

class Scene;
class Object;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// Scenes are JSON files under resources/Scenes/; their build indices come from the
// scene list (resources/Scenes/SceneList.json: {"scenes": ["Boot", "Main"]}).
class SceneManager {
public:
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* s);
    static int sceneCount();
    static Scene* GetSceneAt(int i);
    static Scene* GetSceneByName(const std::string& name);
    // The hidden scene of objects that survive scene loads.
    static Scene* DontDestroyOnLoadScene();

    // Replaces the loaded scenes at the end of the frame.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over a few frames: the objects are built on the first, the switch (and their Awake)
    // happens on a later frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    // An empty scene made active at once (tests and tools).
    static Scene* CreateScene(const std::string& name);

    static Action<Scene*, LoadSceneMode> sceneLoaded;
    static Action<Scene*> sceneUnloaded;
    static Action<Scene*, Scene*> activeSceneChanged;

    // Scene list from resources.
    static const std::vector<std::string>& BuildScenes();
    static int BuildIndexOf(const std::string& name);

    // Called by the frame loop: advances pending loads.
    static void Update();
    static void MoveToDontDestroyOnLoad(Object* obj);
    // Every loaded scene, the survivors' scene included.
    static std::vector<Scene*> LoadedScenes();

    // Unloads everything (shutdown and tests).
    static void Reset();

private:
    // Builds a scene's objects (not yet in any scene, so nothing wakes); null when it fails.
    static std::unique_ptr<GameObject> Build(const std::string& name);
    // Replaces or adds to the loaded scenes with built objects; nothing for null.
    static void DoLoad(const std::string& name, LoadSceneMode mode, std::unique_ptr<GameObject> content);
};

}  // namespace eng
