/*
 * Builds a playable map with its character and takes it through preview, play and ending. LoadMap
 * spawns both and hooks their callbacks to the OnCharacter handlers, which lead to EndGame on a
 * hit, on the last diamond or in the end area. EndGame schedules the closing steps on the executer
 * and finally reports to GameBroker::OnGameEnd. The _ending flag lets one ending through per run
 * and is cleared by LoadMap and StartMap. Awake must have run first, since the delayed steps need
 * the executer it creates.
 */
#include "game/flow/MapLoader.h"

#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Vibration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "framework/audio/AudioMixerController.h"
#include "framework/audio/GameEventSystem.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/MusicController.h"
#include "game/camera/GameCameraController.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/CharacterData.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/MainCharacter.h"
#include "game/flow/GameBroker.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/map/BorderController.h"
#include "game/map/CheckPoint.h"
#include "game/map/Diamond.h"
#include "game/map/EffectsControl.h"
#include "game/map/EndArea.h"
#include "game/map/EndGameLightController.h"
#include "game/map/HideInRewardMode.h"
#include "game/map/HideOnEndGame.h"
#include "game/map/StartPoint.h"

using eng::Vector3;

namespace {
constexpr float kEffectRaise = 1.5f;
constexpr float kDiamondAppearDelay = 0.3f;
constexpr float kEndMoveDelay = 0.2f;

// Wraps the raw pointers of a component search in Refs, the form the member lists hold and the
// reset and ending loops test before use.
template <class T>
std::vector<eng::Ref<T>> Refs(const std::vector<T*>& list) {
    return std::vector<eng::Ref<T>>(list.begin(), list.end());
}

void Haptic(eng::HapticTypes type) {
    if (auto* h = HapticManager::Ins()) h->DoHaptic(type);
}

// A one-shot effect prefab, placed and played.
void SpawnEffect(const std::string& prefab, const Vector3& at) {
    if (auto* fx = eng::Resources::Load<eng::GameObject>(prefab)) {
        eng::GameObject* e = eng::Instantiate(fx, at, eng::Quaternion::identity());
        if (auto* ps = e->GetComponent<eng::ParticleSystem>()) ps->Play();
    }
}
}  // namespace

void MapLoader::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("cameraController", cameraController);
    f("water", water);
    f("transitionDuration", transitionDuration);
    f("easeIn", easeIn);
    f("easeOut", easeOut);
}

void MapLoader::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    t.Add("LoadMap", &MapLoader::LoadMap);
    t.Add("SetPreviewMode", &MapLoader::SetPreviewMode);
}

void MapLoader::Awake() { executer = std::make_unique<LateExe::Executer>(this); }

// Does nothing while the broker holds no stick, so a map can be loaded before there is one.
void MapLoader::SetJoystickActive(bool active) {
    if (auto* joy = GameBroker::Ins()->JoyStick.get()) joy->SetActive(active);
}

void MapLoader::SetIngameSfxMuted(bool muted) {
    MusicController* music = MusicController::Ins();
    AudioMixerController* mixer = music ? music->ingameSfxMixer.get() : nullptr;
    if (!mixer) return;
    if (muted)
        mixer->Mute();
    else
        mixer->Unmute();
}

void MapLoader::LoadMap() {
    GameBroker* broker = GameBroker::Ins();
    GameConfig* config = GameConfig::Ins();
    if (!config) {
        eng::Application::Quit(1);  // nothing can be played without it
        throw eng::ContentError("GameConfig.json", "", "a game configuration that loads");
    }
    mapConfig = config->FindMap(broker->CurrentMapId);
    // An id missing from the configuration falls back to the first map; only an empty list ends
    // the load here, before anything has been spawned.
    if (!mapConfig) {
        if (config->mapConfigs.empty()) {
            eng::Debug::LogError("MapLoader - the game configuration lists no maps");
            return;
        }
        const MapConfig& first = config->mapConfigs.front();
        eng::Debug::LogWarning("MapLoader - map id " + std::to_string(broker->CurrentMapId) +
                               " is not in the game configuration, loading the first map (" + first.name + ")");
        // The broker takes the fallback id too, so its current map and the one built below agree.
        broker->CurrentMapId = first.id;
        mapConfig = &first;
    }
    const std::string file = mapConfig->mapPrefab;
    auto* prefab = eng::Resources::Load<eng::GameObject>(file);
    if (!prefab) throw eng::ContentError(file, "", "a map prefab that loads");

    eng::GameObject* map = eng::Instantiate(prefab, Vector3::zero(), eng::Quaternion::identity());
    mapObject = map;
    _ending = false;

    startPoint = map->GetComponentInChildren<StartPoint>();
    endArea = map->GetComponentInChildren<EndArea>();
    // A run needs both ends: the start point places the character and the end area reports the
    // win. The map is destroyed before the throw so that no half-usable copy stays in the scene,
    // and mapObject is cleared with it.
    if (!startPoint || !endArea) {
        eng::Object::DestroyImmediate(map);
        mapObject = nullptr;
        throw eng::ContentError(file, "", startPoint ? "an EndArea in the map" : "a StartPoint in the map");
    }
    checkpoints = Refs(map->GetComponentsInChildren<CheckPoint>());
    borders = Refs(map->GetComponentsInChildren<BorderController>());
    hideOnEndGames = Refs(map->GetComponentsInChildren<HideOnEndGame>());

    // These callbacks capture this loader, so it has to outlive the map objects that call them.
    endArea->onCharacterIn = [this](BaseCharacter* c) { OnCharacterInEndArea(c); };
    for (auto& cp : checkpoints)
        cp->onCharacterReached = [this](BaseCharacter* c, CheckPoint* p) { OnCharacterReachCheckPoint(c, p); };

    UserSaveData* save = UserSaveData::Ins();
    CharacterData = std::make_shared<::CharacterData>("name", save->modelId, save->skinId, 0, 0);

    auto* characterPrefab = eng::Resources::Load<eng::GameObject>(config->mainCharacter);
    if (!characterPrefab) throw eng::ContentError(config->mainCharacter, "", "the player character prefab");
    eng::GameObject* go =
        eng::Instantiate(characterPrefab, startPoint->transform()->position(), eng::Quaternion::identity());
    auto* character = go->GetComponent<::MainCharacter>();
    if (!character) throw eng::ContentError(config->mainCharacter, "", "a MainCharacter component");
    MainCharacter = character;
    // The broker's stick is read as the character moves, not now: the first map is built
    // before the in-game view that hands the stick over exists.
    if (auto* input = character->InputHandler())
        input->Joystick = []() -> eng::Vector2 {
            GameBroker* b = GameBroker::Ins();
            if (auto* j = b ? b->JoyStick.get() : nullptr) return {j->Horizontal(), j->Vertical()};
            return {0, 0};
        };
    character->onHitObject = [this](BaseCharacter* c, MapObject* m) { OnCharacterHitObject(c, m); };
    character->onGetDiamond = [this](BaseCharacter* c, Diamond* d) { OnCharacterGetDiamond(c, d); };
    character->SetData(CharacterData);
    character->SetDance(save->animtionIdShop);
    // The character waits switched off until StartMap passes true.
    character->SetActive(false);

    // Diamonds start hidden in either mode, and SetUpBonusRun is what brings them in. DiamondCount
    // starts at the full number and counts down to the bonus win.
    diamonds = Refs(map->GetComponentsInChildren<Diamond>());
    for (auto& d : diamonds) d->gameObject()->SetActive(false);
    DiamondCount = static_cast<int>(diamonds.size());

    if (broker->BonusMode) SetUpBonusRun(false);

    SetJoystickActive(true);
    broker->OnUpdateLevelMapHandle.Invoke(mapConfig->name);

    // The lights are searched for in the whole scene, not just under the new map. Clearing the
    // list first keeps a second load from stacking entries, and they stay off until a win shows
    // them.
    EndGameLightControllers.clear();
    for (auto* light : eng::FindObjectsOfType<EndGameLightController>()) EndGameLightControllers.emplace_back(light);
    for (auto& l : EndGameLightControllers) l->gameObject()->SetActive(false);
}

// The objects are hidden at once but the diamonds wait 0.3, and the active test runs after that
// wait, inside the callback. With onlyHiddenDiamonds set, a map of five diamonds with two
// collected gets DoAppear on those two, while the three still out are skipped.
void MapLoader::SetUpBonusRun(bool onlyHiddenDiamonds) {
    if (mapObject)
        for (auto* h : mapObject->GetComponentsInChildren<HideInRewardMode>()) h->gameObject()->SetActive(false);
    executer->DelayExecute(kDiamondAppearDelay, [this, onlyHiddenDiamonds] {
        for (auto& d : diamonds)
            if (d && !(onlyHiddenDiamonds && d->gameObject()->activeSelf())) d->DoAppear();
    });
}

// The character is spawned without a parent, so destroying the map does not take it along and it
// needs its own Destroy. The broker's event is raised only if there was a character to remove.
void MapLoader::RemoveOldMap() {
    if (auto* map = mapObject.get()) eng::Object::Destroy(map);
    mapObject = nullptr;
    if (auto* c = MainCharacter.get()) {
        eng::Object::Destroy(c->gameObject());
        MainCharacter = nullptr;
        GameBroker::Ins()->OnDestroyCharacterHandle.Invoke();
    }
}

// Undoes what a run changed without rebuilding the map: the character returns to the start point,
// and borders, checkpoints and hidden objects come back. It leaves the character switched off, so
// StartMap has to follow before play.
void MapLoader::DoReset() {
    ::MainCharacter* character = MainCharacter.get();
    const Vector3 start = startPoint ? startPoint->transform()->position() : Vector3::zero();
    if (character) {
        // The appear effect is for a character whose game object was off, as EndGame leaves it on
        // a loss. This has to be tested before SetActive(true) below.
        if (!character->gameObject()->activeSelf())
            if (auto* mgr = EffectsControl::Ins()) mgr->PlayEffect(EffectType::PlayerAppear, start + Vector3{0, kEffectRaise, 0});
        character->SetActive(true);
        character->transform()->SetPosition(start);
        character->Show(true);
        if (auto* anim = character->AnimatorHandler()) anim->Idle(true);
        character->SetActive(false);
    }
    for (auto& b : borders)
        if (b) b->DoShow();
    for (auto& cp : checkpoints)
        if (cp) cp->gameObject()->SetActive(true);
    for (auto& h : hideOnEndGames)
        if (h) h->gameObject()->SetActive(true);
    if (auto* area = endArea.get())
        if (auto* box = area->BoxCollider()) box->SetEnabled(true);
    // The count goes back to full at once, though the diamonds reappear only after the delay.
    // After collecting three of five it stands at 2 and returns to 5 here.
    if (GameBroker::Ins()->BonusMode) {
        SetUpBonusRun(true);
        DiamondCount = static_cast<int>(diamonds.size());
    }
}

// Opens the run: clearing _ending lets EndGame work again. The position is left alone, so the
// caller must already have placed the character, through LoadMap, DoReset or
// StartMapWithCheckPoint.
void MapLoader::StartMap() {
    _ending = false;
    if (auto* character = MainCharacter.get()) {
        character->transform()->SetRotation(eng::Quaternion::identity());
        character->SetActive(true);
        character->Show(true);
        if (auto* anim = character->AnimatorHandler()) anim->Idle(true);
    }
    if (auto* cam = cameraController.get()) cam->SetPlayMode();
    SetIngameSfxMuted(false);
}

// Continues from the last checkpoint reached. The move comes before StartMap, which keeps the
// position it finds; with no checkpoint recorded, the character simply starts where it stands.
void MapLoader::StartMapWithCheckPoint() {
    if (auto* character = MainCharacter.get(); character && LastCheckPoint) {
        const Vector3 at = LastCheckPoint->transform()->position();
        character->transform()->SetPosition(at);
        if (auto* mgr = EffectsControl::Ins()) mgr->PlayEffect(EffectType::PlayerReborn, at + Vector3{0, kEffectRaise, 0});
    }
    StartMap();
}

// Shows the map without playing it: preview camera, muted in-game sounds and the dance chosen in
// the save. The reset comes last and only when a map is loaded.
void MapLoader::SetPreviewMode() {
    if (auto* cam = cameraController.get()) cam->SetPreviewMode();
    SetIngameSfxMuted(true);
    if (auto* character = MainCharacter.get()) {
        character->SetActive(false);
        character->SetDance(UserSaveData::Ins()->animtionIdShop);
    }
    if (mapObject) DoReset();
}

// Sends the camera and the water to the same x, worked out from where the camera is now. With a
// camera at x 0 and no parent offset, DoTransitionOut targets 40 and a later DoTransitionIn
// targets 40 - 40 = 0. The first slide should be over before the second is asked for, or the sum
// starts from a point in between. The result is the water's tween, and null when there is no
// water, so callers must check it.
eng::Tween* MapLoader::Slide(float offset, eng::Ease ease) {
    eng::Transform* cam = cameraController ? cameraController->transform() : nullptr;
    const float x = (cam ? cam->position().x : 0.0f) + offset;
    if (cam) eng::Tweens::MoveLocalX(cam, x, transitionDuration)->SetEase(ease)->SetTarget(cam);
    if (!water) return nullptr;
    return eng::Tweens::MoveLocalX(water.get(), x, transitionDuration)->SetEase(ease)->SetTarget(water.get());
}

eng::Tween* MapLoader::DoTransitionOut() { return Slide(40.0f, easeOut); }

eng::Tween* MapLoader::DoTransitionIn() { return Slide(-40.0f, easeIn); }

// A loss hides the character, spawns the effect and reports after gameEndDelay. A win keeps the
// character in view and sets up two independent timers, one for its dance and one for clearing the
// scene and moving the camera, and the second leads to the report.
void MapLoader::EndGame(bool win, bool reachEndArea) {
    // One ending per run: a second call (the debug win during the end move, say) would
    // report the result and save twice.
    if (_ending) return;
    ::MainCharacter* character = MainCharacter.get();
    // Tested before the flag is set, so a call without a character does not use up the run's one
    // ending.
    if (!character) return;
    _ending = true;
    GameConfig* config = GameConfig::Ins();

    SetJoystickActive(false);
    if (win) {
        for (auto& l : EndGameLightControllers)
            if (l) l->Show();
    } else {
        character->gameObject()->SetActive(false);
        SpawnEffect(config->playerDissapearEffect, character->transform()->position() + Vector3{0, kEffectRaise, 0});
    }
    character->SetActive(false);
    GameEventSystem::Raise(win ? "WinMap" : "LoseMap");
    if (auto* music = MusicController::Ins()) music->StopIngameMusic();
    SetIngameSfxMuted(true);

    if (!win) {
        executer->DelayExecute(config->gameEndDelay, [] { GameBroker::Ins()->OnGameEnd(false); });
        return;
    }
    if (auto* music = MusicController::Ins()) music->PlayWinningMusic(6.0f);
    // For a win in the end area the character walks to its centre point and the time MoveTo
    // returns becomes the delay before the dance. A win by the last diamond has no walk and dances
    // after 0.1.
    const float t = reachEndArea && endArea ? character->MoveTo(endArea->transform()->position()) : 0.1f;
    executer->DelayExecute(t, [this] {
        // Read again rather than captured, because RemoveOldMap may clear the character during the
        // wait.
        if (auto* c = MainCharacter.get()) {
            c->StopMove();
            c->SetDance(UserSaveData::Ins()->animtionIdShop);
        }
    });
    // Counted from the win itself, not from the end of the walk. If the walk takes 1.5, the
    // borders slide away at 0.2 while the character is still moving.
    executer->DelayExecute(kEndMoveDelay, [this] {
        for (auto& b : borders)
            if (b) b->DoHide();
        for (auto& h : hideOnEndGames)
            if (h) h->gameObject()->SetActive(false);
        auto* c = MainCharacter.get();
        auto* cam = cameraController.get();
        // The final wait starts only when done is called, so the win is reported gameEndDelay
        // after the camera controller signals, or after this step when the camera or character is
        // gone.
        auto done = [this] {
            executer->DelayExecute(GameConfig::Ins()->gameEndDelay, [] { GameBroker::Ins()->OnGameEnd(true); });
        };
        if (cam && c)
            cam->SetEndMode(c->transform(), done);
        else
            done();
    });
}

void MapLoader::OnCharacterReachCheckPoint(BaseCharacter*, CheckPoint* checkPoint) {
    Haptic(eng::HapticTypes::LightImpact);
    LastCheckPoint = checkPoint;
    GameBroker::Ins()->SaveLastCheckPoint(checkPoint);
}

// Whatever object was hit, the run is lost; if an ending is already under way, EndGame returns
// early and just the haptic plays.
void MapLoader::OnCharacterHitObject(BaseCharacter*, MapObject*) {
    Haptic(eng::HapticTypes::MediumImpact);
    EndGame(false, false);
}

void MapLoader::OnCharacterGetDiamond(BaseCharacter*, Diamond* diamond) {
    GameBroker* broker = GameBroker::Ins();
    broker->CollectedDiamond += 1;
    broker->OnUpdateDiamondHandle.Invoke();
    diamond->gameObject()->SetActive(false);
    SpawnEffect(GameConfig::Ins()->diamondGetEffect, diamond->transform()->position());
    Haptic(eng::HapticTypes::LightImpact);
    // Decided before the decrement: with three diamonds the count goes 3, 2, 1, and the pickup
    // that finds 1 wins. The false argument keeps the character from walking to the end area.
    const bool last = DiamondCount == 1;
    DiamondCount -= 1;
    if (last) EndGame(true, false);
}

void MapLoader::OnCharacterInEndArea(BaseCharacter*) { EndGame(true, true); }
