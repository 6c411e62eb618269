/*
 * Switches a character's king and dead markers on and off independently, ignoring a marker that
 * isn't assigned; the two references come from the reflected fields.
 */
#include "game/characters/CharacterHUD.h"

#include "engine/core/Fields.h"
#include "game/characters/HUDImage.h"

void CharacterHUD::ShowKing(bool show) {
    if (HUDImage* i = kingImage.get()) i->SetActive(show);
}
void CharacterHUD::ShowDead(bool show) {
    if (HUDImage* i = deadImage.get()) i->SetActive(show);
}
void CharacterHUD::HideAll() {
    ShowKing(false);
    ShowDead(false);
}

void CharacterHUD::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("kingImage", kingImage);
    f("deadImage", deadImage);
}
