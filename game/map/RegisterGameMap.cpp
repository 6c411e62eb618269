/*
 * Registers the map's component classes with the engine's registry, each under a string equal to
 * its class name. Marker classes with no fields or behaviour of their own, such as HideOnEndGame
 * and StartPoint, are registered like the rest. Plain helpers such as MovablePath and EffectType
 * are not components and have no entry.
 */
#include "game/map/RegisterGameMap.h"

#include "engine/core/Registry.h"
#include "game/map/BonusStateAnim.h"
#include "game/map/BorderController.h"
#include "game/map/BotRoute.h"
#include "game/map/CatmullRomSpline.h"
#include "game/map/CheckPoint.h"
#include "game/map/CheckPointFlag.h"
#include "game/map/Diamond.h"
#include "game/map/EffectsControl.h"
#include "game/map/EndArea.h"
#include "game/map/EndGameLightController.h"
#include "game/map/HideInRewardMode.h"
#include "game/map/HideOnEndGame.h"
#include "game/map/MapObject.h"
#include "game/map/MapObjectDestroyer.h"
#include "game/map/MovablePathConfig.h"
#include "game/map/MovablePathHandler.h"
#include "game/map/ObjectsEffect.h"
#include "game/map/ParticleCallBack.h"
#include "game/map/Point.h"
#include "game/map/PointCreator.h"
#include "game/map/PositionChangeListener.h"
#include "game/map/RollingController.h"
#include "game/map/Spinner.h"
#include "game/map/StartPoint.h"
#include "game/map/TweenAnimation.h"

// The string is separate from the C++ type: renaming a class leaves its registered name as it was
// unless the literal is changed too. A new component class in this folder needs both its include
// above and a line here.
void RegisterGameMap(eng::Registry& registry) {
    registry.Component<BonusStateAnim>("BonusStateAnim");
    registry.Component<BorderController>("BorderController");
    registry.Component<BotRoute>("BotRoute");
    registry.Component<CatmullRomSpline>("CatmullRomSpline");
    registry.Component<CheckPoint>("CheckPoint");
    registry.Component<CheckPointFlag>("CheckPointFlag");
    registry.Component<Diamond>("Diamond");
    registry.Component<EffectsControl>("EffectsControl");
    registry.Component<EndArea>("EndArea");
    registry.Component<EndGameLightController>("EndGameLightController");
    registry.Component<HideInRewardMode>("HideInRewardMode");
    registry.Component<HideOnEndGame>("HideOnEndGame");
    registry.Component<MapObject>("MapObject");
    registry.Component<MapObjectDestroyer>("MapObjectDestroyer");
    // The config and the handler are separate entries: one holds the authored route, the other
    // does the moving. MapObject can also add a handler itself at run time.
    registry.Component<MovablePathConfig>("MovablePathConfig");
    registry.Component<MovablePathHandler>("MovablePathHandler");
    registry.Component<ObjectsEffect>("ObjectsEffect");
    registry.Component<ParticleCallBack>("ParticleCallBack");
    registry.Component<Point>("Point");
    registry.Component<PointCreator>("PointCreator");
    registry.Component<PositionChangeListener>("PositionChangeListener");
    registry.Component<RollingController>("RollingController");
    registry.Component<Spinner>("Spinner");
    registry.Component<StartPoint>("StartPoint");
    registry.Component<TweenAnimation>("TweenAnimation");
}
