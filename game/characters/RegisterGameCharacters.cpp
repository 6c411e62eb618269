/*
 * Makes the character components known to the engine's registry, pairing each type with a string
 * equal to its class name, and enrols one reset function of the weapon skins with the global
 * state.
 */
#include "game/characters/RegisterGameCharacters.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/AttackableCharacter.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/CharacterHUD.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/CollideDetector.h"
#include "game/characters/HUDImage.h"
#include "game/characters/MainCharacter.h"
#include "game/characters/MainCharacterHint.h"
#include "game/characters/ModelHandler.h"
#include "game/characters/TouchHandler.h"
#include "game/characters/TrailControl.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponAttacher.h"
#include "game/characters/WeaponSkins.h"

void RegisterGameCharacters(eng::Registry& registry) {
    // The string is independent of the type: renaming a class leaves its registered name unchanged
    // unless the string is edited as well.
    registry.Component<AnimatorHandler>("AnimatorHandler");
    registry.Component<AttackableCharacter>("AttackableCharacter");
    registry.Component<BaseCharacter>("BaseCharacter");
    registry.Component<CharacterHUD>("CharacterHUD");
    registry.Component<CharacterInputHandler>("CharacterInputHandler");
    registry.Component<CollideDetector>("CollideDetector");
    registry.Component<HUDImage>("HUDImage");
    // The player's class gets an entry separate from its base, so either can be named on its own.
    registry.Component<MainCharacter>("MainCharacter");
    registry.Component<MainCharacterHint>("MainCharacterHint");
    registry.Component<ModelHandler>("ModelHandler");
    registry.Component<TouchHandler>("TouchHandler");
    registry.Component<TrailControl>("TrailControl");
    registry.Component<Weapon>("Weapon");
    registry.Component<WeaponAttacher>("WeaponAttacher");
    registry.Component<WeaponSkins>("WeaponSkins");
    // Passes the function itself rather than calling it here.
    eng::GlobalState::Enrol("WeaponSkins", &WeaponSkins::ResetUsedSkins, eng::GlobalState::Game);
}
