/*
 * Keeps the state of the latest LoadScene request in public fields, while LoadAsynScene hands its
 * callback to a coroutine instead.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/foundation/SingletonMono.h"

// Scene switches by name or build index, at once or behind the loading view.
class LoadScenceManager : public SingletonMono<LoadScenceManager> {
public:
    std::function<void()> callBackLoadScene;
    // -1 when the last request went by name; currentNameLoad is empty when it went by index.
    int currentIndexLoad = -1;
    std::string currentNameLoad;

    void LoadScene(const std::string& name, std::function<void()> callBack);
    void LoadScene(int index, std::function<void()> callBack);
    void LoadAsynScene(int index, std::function<void()> callBack);
    void LoadAsynScene(const std::string& scenceName, std::function<void()> callBack);

    void OnDestroy() override;

private:
    void Subscribe();
    eng::Routine AsyncRoutine(std::string name, int index, std::function<void()> callBack);
    // Handle of the sceneLoaded subscription; 0 means not subscribed.
    uint64_t _loadedSub = 0;
};
