#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "framework/foundation/Executer.h"

namespace eng {
class GameObject;
class Transform;
class Tween;
}  // namespace eng
class BaseCharacter;
class BorderController;
class CharacterData;
class CheckPoint;
class Diamond;
class EndArea;
class EndGameLightController;
class GameCameraController;
class HideOnEndGame;
class MainCharacter;
class MapConfig;
class MapObject;
class StartPoint;

// Owns the map being played: builds it from the current map's configuration with the
// player on its start point, resets it for a new try, starts and ends runs, and
// slides the camera and water between two maps.
class MapLoader : public eng::Behaviour {
public:
    eng::Ref<GameCameraController> cameraController;
    eng::Ref<eng::Transform> water;
    float transitionDuration = 1.0f;
    eng::Ease easeIn = eng::Ease::Linear;
    eng::Ease easeOut = eng::Ease::Linear;

    std::shared_ptr<::CharacterData> CharacterData;
    eng::Ref<::MainCharacter> MainCharacter;
    eng::Ref<CheckPoint> LastCheckPoint;
    int DiamondCount = 0;
    std::unique_ptr<LateExe::Executer> executer;

    eng::Ref<eng::GameObject> mapObject;
    const MapConfig* mapConfig = nullptr;
    eng::Ref<EndArea> endArea;
    std::vector<eng::Ref<CheckPoint>> checkpoints;
    std::vector<eng::Ref<BorderController>> borders;
    std::vector<eng::Ref<HideOnEndGame>> hideOnEndGames;
    eng::Ref<StartPoint> startPoint;
    std::vector<eng::Ref<Diamond>> diamonds;
    std::vector<eng::Ref<EndGameLightController>> EndGameLightControllers;

    void LoadMap();
    void RemoveOldMap();
    void DoReset();
    void StartMap();
    void StartMapWithCheckPoint();
    void SetPreviewMode();
    eng::Tween* DoTransitionOut();
    eng::Tween* DoTransitionIn();
    void EndGame(bool win, bool reachEndArea);
    // True from the end of a run until the next run starts.
    bool IsEnding() const { return _ending; }

    void OnCharacterReachCheckPoint(BaseCharacter* character, CheckPoint* checkPoint);
    void OnCharacterHitObject(BaseCharacter* character, MapObject* mapObject);
    void OnCharacterGetDiamond(BaseCharacter* character, Diamond* diamond);
    void OnCharacterInEndArea(BaseCharacter* character);

    void Awake() override;
    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    eng::Tween* Slide(float offset, eng::Ease ease);
    // Hides the map's no-bonus objects and brings the diamonds in a moment later. A
    // reset passes onlyHiddenDiamonds so the ones still out keep their animation.
    void SetUpBonusRun(bool onlyHiddenDiamonds);
    void SetIngameSfxMuted(bool muted);
    static void SetJoystickActive(bool active);

    bool _ending = false;
};
