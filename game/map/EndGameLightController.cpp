/*
 * Fades a light from a start intensity up to the one it was authored with. Awake has to read the
 * authored value before Show overwrites it, because that value is the end of the fade.
 */
#include "game/map/EndGameLightController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/tween/Tweens.h"

void EndGameLightController::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("startInsensity", startInsensity);
    f("duration", duration);
}

eng::Light* EndGameLightController::Light() {
    if (!_light) _light = GetComponent<eng::Light>();
    return _light.get();
}

void EndGameLightController::Awake() {
    if (auto* l = Light()) insensity = l->intensity;
}

void EndGameLightController::Show() {
    // Activation comes before the light's intensity is changed below.
    gameObject()->SetActive(true);
    eng::Light* l = Light();
    if (!l) return;
    l->intensity = startInsensity;
    // The tween can outlive the light, so it holds a reference and tests it at each step.
    eng::Ref<eng::Light> light(l);
    eng::Tweens::Float(startInsensity, insensity, duration, [light](float v) {
        if (auto* lt = light.get()) lt->intensity = v;
    })->SetTarget(this);
}
