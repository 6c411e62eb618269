/*
 * Keeps a text in step with a toggle: Awake subscribes to its changes, UpdateUI writes the
 * matching caption, and OnDestroy ends the subscription.
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The on/off caption of the toggle on the same object.
class ToggleText : public eng::Behaviour {
public:
    eng::Ref<eng::Text> target;
    std::string textOn = "On";
    std::string textOff = "Off";

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(eng::Fields& f) override;
    void UpdateUI(bool isOn);
    eng::Toggle* Toggle() const { return toggle_.get(); }

private:
    eng::Ref<eng::Toggle> toggle_;
    // Handle for unsubscribing; 0 means nothing was subscribed.
    uint64_t listener_ = 0;
};
