#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class HUDImage;

// The markers floating over a character: a king and a dead marker.
class CharacterHUD : public eng::Behaviour {
public:
    eng::Ref<HUDImage> kingImage;
    eng::Ref<HUDImage> deadImage;

    void ShowKing(bool show);
    void ShowDead(bool show);
    void HideAll();
    void Reflect(eng::Fields& f) override;
};
