#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "framework/ads/AdsEnums.h"
#include "framework/foundation/Executer.h"
#include "framework/foundation/SingletonMono.h"

namespace eng {
class Joystick;
}
class CheckPoint;
class MapLoader;

// Runs the game play: starts runs through the map loader, takes the end of every run,
// shows the matching screens, picks the next map and keeps the saved progress.
class GameBroker : public SingletonMono<GameBroker> {
public:
    int CollectedDiamond = 0;
    bool BonusMode = false;
    int CurrentMapId = 0;
    eng::Ref<eng::Joystick> JoyStick;
    eng::Ref<CheckPoint> LastCheckPoint;
    int CheckPointRebornCount = 1;
    eng::Action<> OnUpdateDiamondHandle;
    eng::Action<> OnDestroyCharacterHandle;
    eng::Action<const std::string&> OnUpdateLevelMapHandle;
    std::unique_ptr<LateExe::Executer> executer;

    // Found in the scene on first use.
    ::MapLoader* MapLoader();

    void SetPreviewMode();
    void PlayMap();
    void RestartMap();
    void RestartFromCheckPoint();
    void PlayMapBonusMode();
    void OnGameEnd(bool win);
    void SaveLastCheckPoint(CheckPoint* checkPoint);
    void UpdateNextMap();
    void DoTransitionLoadMap(float delay, std::function<void()> onTransitionEnded);
    void DoTransitionLoadMap() { DoTransitionLoadMap(0.0f, nullptr); }
    void LoadMap(float delay);
    void HandleShowAdsFail(AdsEnums::AdError error);
    void UpdateCharacterData();
    void RotateCamera(float delay);
    // Forgets the diamonds and checkpoint of the run before.
    void ResetData();

    // The reborn on the end screen needs a rewarded ad (every third one).
    bool RebornNeedsAd() const { return CheckPointRebornCount > 0 && CheckPointRebornCount % 3 == 0; }
    // The notice shown for a failed rewarded ad; empty for none.
    static std::string AdFailNotice(AdsEnums::AdError error);

    void Awake() override;
    void OnDestroy() override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    int Level();
    void ShowInGame();
    eng::Ref<::MapLoader> _mapLoader;
    // Play was asked for before the map it plays was built.
    bool _playWhenBuilt = false;
};
