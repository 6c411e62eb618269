#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

// A point of a model that owns a picture on the heads-up canvas while enabled and moves
// it every frame to the point's place on screen.
class HUDImage : public eng::Behaviour {
public:
    // What the heads-up canvas offers its markers (the in-game HUD control implements it).
    class Host {
    public:
        virtual ~Host() = default;
        // A new image element named like the marker, showing its sprite; replaces one
        // registered for the same marker.
        virtual eng::Transform* CreateElement(HUDImage& marker) = 0;
        virtual void RemoveElement(HUDImage& marker) = 0;
        // A screen point in the canvas rectangle's local coordinates.
        virtual eng::Vector2 ConvertUIPosition(eng::Vector2 screenPoint) = 0;
        virtual void SetAnchoredPosition(eng::Transform* element, eng::Vector2 position) = 0;
    };
    // The canvas in use; null while there is none.
    static Host*& host();

    std::string sprite;
    float scale = 0.4f;
    eng::Vector2 posScale{1.0f, 1.0f};
    // The element starts hidden until SetActive(true) (a marker that shows only when switched on).
    bool startHidden = false;
    eng::Ref<eng::Transform> uiHUD;

    void SetActive(bool show);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(eng::Fields& f) override;
};
