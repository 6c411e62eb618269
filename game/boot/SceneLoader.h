#pragma once
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}
class UIProgressBar;

// Loads one scene behind a progress display, shows a view once it is there and
// removes its own object (the boot object).
class SceneLoader : public eng::Behaviour {
public:
    std::string sceneName;
    std::string viewOnLoad;
    float delay = 1.0f;
    bool loadOnStart = true;
    eng::Ref<eng::Text> progressText;
    eng::Ref<UIProgressBar> progressBar;
    eng::PersistentEvent onSceneLoaded;

    std::shared_ptr<eng::AsyncOperation> asyncLoad;
    bool loop = false;
    float progress = 0.0f;  // last progress shown, 0..1

    void LoadScene();
    // "05%", "90%", "100%".
    static std::string FormatProgress(float p);

    void Start() override;
    void OnDestroy() override;
    void Reflect(eng::Fields& f) override;

private:
    eng::Routine LoadRoutine();
    void SetProgress(float p);
    void OnSceneLoaded();
    void Unsubscribe();
    uint64_t _loadedSub = 0, _activeSub = 0;
};
