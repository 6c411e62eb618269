/*
 * Carries a run from building its map to its end screen and on to the next map. LoadMap copies the
 * saved map id and bonus flag into this object and has the map loader build; PlayMap shows the
 * game screen and starts the run; OnGameEnd picks the end screen and, on a win, switches to bonus
 * mode; UpdateNextMap saves the next id for a later LoadMap to read. Delayed work runs on
 * executer, which Awake makes, so LoadMap, RotateCamera and DoTransitionLoadMap need Awake to have
 * run.
 */
#include "game/flow/GameBroker.h"

#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "framework/audio/MusicController.h"
#include "framework/services/TrackingManager.h"
#include "framework/views/DialogManager.h"
#include "framework/views/ViewManager.h"
#include "game/camera/GameCameraController.h"
#include "game/characters/CharacterData.h"
#include "game/characters/MainCharacter.h"
#include "game/characters/TrailControl.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/map/CheckPoint.h"
#include "game/flow/MapLoader.h"

void GameBroker::Awake() {
    if (!executer) executer = std::make_unique<LateExe::Executer>(this);
    TrailControl::DestroyCharacterNotice() = &OnDestroyCharacterHandle;
}

void GameBroker::OnDestroy() {
    // Cleared only while it still points at this object's action: left alone it would dangle, and
    // cleared blindly it could cut off another broker that had set it since.
    if (TrailControl::DestroyCharacterNotice() == &OnDestroyCharacterHandle) TrailControl::DestroyCharacterNotice() = nullptr;
    SingletonMono<GameBroker>::OnDestroy();
}

void GameBroker::RegisterMethods(eng::MethodTable& t) {
    SingletonMono<GameBroker>::RegisterMethods(t);
    t.Add("PlayMap", &GameBroker::PlayMap);
    t.Add("RestartMap", &GameBroker::RestartMap);
    t.Add("RestartFromCheckPoint", &GameBroker::RestartFromCheckPoint);
    t.Add("PlayMapBonusMode", &GameBroker::PlayMapBonusMode);
    t.Add("UpdateNextMap", &GameBroker::UpdateNextMap);
    t.Add("SetPreviewMode", &GameBroker::SetPreviewMode);
}

::MapLoader* GameBroker::MapLoader() {
    // Searches again whenever the cached reference is empty, and may still find nothing, so
    // callers test for null.
    if (!_mapLoader) _mapLoader = eng::FindObjectOfType<::MapLoader>();
    return _mapLoader.get();
}

// The map's index in the configuration, not its id; tracking is sent this number.
int GameBroker::Level() { return GameConfig::Ins()->FindMapIndex(CurrentMapId); }

void GameBroker::SetPreviewMode() {
    if (auto* loader = MapLoader()) loader->SetPreviewMode();
    ResetData();
}

void GameBroker::ShowInGame() {
    MusicController::Ins()->PlayIngameMusic();
    if (auto* joy = JoyStick.get()) joy->SetActive(true);
    const MapConfig* map = GameConfig::Ins()->FindMap(CurrentMapId);
    ViewManager::Ins()->ShowWithParams("InGame", {map ? map->name : std::string()});
}

void GameBroker::PlayMap() {
    // The menu is up a frame before the first map is built: a Play in that frame starts
    // the run once the map is there.
    ::MapLoader* loader = MapLoader();
    if (loader && !loader->mapObject) {
        // The build step in LoadMap sees this flag and calls PlayMap again. Returning here, before
        // the screen and the tracking, keeps the start from being counted twice.
        _playWhenBuilt = true;
        return;
    }
    ShowInGame();
    if (loader) loader->StartMap();
    TrackingManager::Ins()->sendTrackingLevelStart(Level());
}

void GameBroker::RestartMap() {
    ResetData();
    if (auto* loader = MapLoader()) loader->DoReset();
    PlayMap();
}

// Unlike RestartMap this keeps the collected diamonds and the last checkpoint. It doesn't set
// BonusMode, which a win or LoadMap has done before.
void GameBroker::PlayMapBonusMode() {
    if (auto* loader = MapLoader()) loader->DoReset();
    PlayMap();
}

void GameBroker::RestartFromCheckPoint() {
    ShowInGame();
    ::MapLoader* loader = MapLoader();
    if (!loader) return;
    if (LastCheckPoint) {
        loader->StartMapWithCheckPoint();
        // Counts only restarts that use a checkpoint. From 1, two of them bring it to 3, and
        // RebornNeedsAd is then true for the third.
        CheckPointRebornCount += 1;
    } else {
        loader->StartMap();
    }
}

void GameBroker::OnGameEnd(bool win) {
    ::MapLoader* loader = MapLoader();
    const int level = Level();
    // A bonus run ignores win: it counts as fully cleared when no diamonds are left.
    if (BonusMode) {
        const int left = loader ? loader->DiamondCount : 0;
        TrackingManager::Ins()->sendTrackingLevelComplete(level, left);
        ViewManager::Ins()->ShowWithParams("EndBonusGame", {CollectedDiamond, left == 0});
        return;
    }
    ViewManager::Ins()->ShowWithParams("EndGame", {win, static_cast<bool>(LastCheckPoint)});
    if (win) {
        TrackingManager::Ins()->sendTrackingLevelComplete(level);
        UserSaveData* save = UserSaveData::Ins();
        // Saved at once, so that loading this map again comes back in bonus mode; UpdateNextMap
        // takes the flag off.
        save->bonusMode = true;
        save->Save();
        BonusMode = true;
    } else {
        TrackingManager::Ins()->sendTrackingLevelFailed(level);
    }
}

void GameBroker::SaveLastCheckPoint(CheckPoint* checkPoint) { LastCheckPoint = checkPoint; }

void GameBroker::UpdateNextMap() {
    GameConfig* config = GameConfig::Ins();
    UserSaveData* save = UserSaveData::Ins();
    CheckPointRebornCount = 1;
    save->totalMapPlayed += 1;
    int next;
    // Once the last map is reached, play goes on with random maps while lastMapId remembers where
    // the sequence ended. With maps 1 to 3, map 2 leads to 3, and 3 leads to a random one. If the
    // configuration later gains a map 4, 3 is no longer last, so the next map is 4 and the normal
    // order resumes.
    if (save->reachLastMap) {
        save->reachLastMap = config->IsLastMap(save->lastMapId);
        next = save->reachLastMap ? config->GetRandomMap() : config->FindNextMap(save->lastMapId);
    } else {
        save->reachLastMap = config->IsLastMap(CurrentMapId);
        if (save->reachLastMap) save->lastMapId = CurrentMapId;
        next = save->reachLastMap ? config->GetRandomMap() : config->FindNextMap(CurrentMapId);
    }
    CurrentMapId = next;
    save->bonusMode = false;
    save->mapId = CurrentMapId;
    save->Save();
}

// Hides the character at once, then after the delay slides the old map out, loads, and slides in.
// A missing tween is skipped and the chain goes on. The callback is captured by value because the
// steps run after this call has returned.
void GameBroker::DoTransitionLoadMap(float delay, std::function<void()> onTransitionEnded) {
    if (auto* loader = MapLoader())
        if (auto* character = loader->MainCharacter.get()) character->Show(false);
    executer->DelayExecute(delay, [this, onTransitionEnded] {
        ::MapLoader* loader = MapLoader();
        if (!loader) return;
        eng::Tween* out = loader->DoTransitionOut();
        auto slideIn = [this, onTransitionEnded] {
            // This only queues the build for the next frame; the slide-in is asked for right away.
            LoadMap(0.0f);
            ::MapLoader* l = MapLoader();
            eng::Tween* in = l ? l->DoTransitionIn() : nullptr;
            if (in)
                in->OnComplete([onTransitionEnded] {
                    if (onTransitionEnded) onTransitionEnded();
                });
            else if (onTransitionEnded)
                onTransitionEnded();
        };
        if (out)
            out->OnComplete(slideIn);
        else
            slideIn();
    });
}

void GameBroker::LoadMap(float delay) {
    auto build = [this] {
        ::MapLoader* loader = MapLoader();
        if (loader) loader->RemoveOldMap();
        ResetData();
        // The save is read when the build runs, not when LoadMap is called, so a change saved in
        // between still counts.
        UserSaveData* save = UserSaveData::Ins();
        CurrentMapId = save->mapId;
        BonusMode = save->bonusMode;
        if (!loader) return;
        loader->LoadMap();
        // The flag is dropped before PlayMap runs, and stays up if no map was built, so the wish
        // to play waits for a later build.
        if (_playWhenBuilt && loader->mapObject) {
            _playWhenBuilt = false;
            PlayMap();
        }
    };
    if (delay > 0.0f)
        executer->DelayExecute(delay, build);
    else
        executer->DelayExecuteByFrames(1, build);
}

std::string GameBroker::AdFailNotice(AdsEnums::AdError error) {
    switch (error) {
        case AdsEnums::AdError::SHOW_FAIL:
        case AdsEnums::AdError::NO_FILL: return "No ads available, please try again later.";
        case AdsEnums::AdError::NO_INTERNET: return "No internet connection, please check and try again later.";
        case AdsEnums::AdError::SKIP_AD: return "You need to complete the ads to get reward.";
        case AdsEnums::AdError::NONE: break;
    }
    return {};
}

void GameBroker::HandleShowAdsFail(AdsEnums::AdError error) {
    const std::string text = AdFailNotice(error);
    // AdError::NONE has no text and so opens no dialog.
    if (text.empty()) return;
    DialogManager::Ins()->ShowWithParams("Notice", {text});
}

void GameBroker::UpdateCharacterData() {
    ::MapLoader* loader = MapLoader();
    if (!loader) return;
    UserSaveData* save = UserSaveData::Ins();
    auto data = std::make_shared<CharacterData>("name", save->modelId, save->skinId, 0, 0);
    loader->CharacterData = data;
    if (auto* character = loader->MainCharacter.get()) character->SetData(data);
}

void GameBroker::RotateCamera(float delay) {
    // The camera is looked up when the delay is over, not before, so the one then in use is
    // turned.
    executer->DelayExecute(delay, [this] {
        ::MapLoader* loader = MapLoader();
        if (auto* cam = loader ? loader->cameraController.get() : nullptr)
            if (eng::Camera* c = cam->Camera()) {
                eng::Tweens::Restart(c->gameObject(), "out");
                eng::Tweens::Restart(c->transform(), "out");
            }
    });
}

// Leaves CheckPointRebornCount alone: restarting a map doesn't set it back to 1, UpdateNextMap
// does.
void GameBroker::ResetData() {
    CollectedDiamond = 0;
    LastCheckPoint = nullptr;
}
