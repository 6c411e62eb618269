#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace eng {
class Toggle;
class Image;
}  // namespace eng

// A toggle control that shows and changes one of the player's switches: the toggle shows the
// switch, and its image shows onImage when on, offImage when off.
class UISwitchToggle : public eng::Behaviour {
public:
    eng::Ref<eng::Sprite> onImage;
    eng::Ref<eng::Sprite> offImage;
    // The toggle control on the same object, found on creation.
    eng::Ref<eng::Toggle> Toggle;

    void Reflect(eng::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Refresh();

protected:
    virtual bool IsOn() const = 0;
    virtual void SetOn(bool isOn) = 0;

private:
    eng::Image* TargetImage() const;
    uint64_t listener_ = 0;
};
