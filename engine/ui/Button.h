#pragma once
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace eng {

// A selectable that runs onClick when pressed and released over it while interactable.
// Content wires it: "onClick": {"calls": [{"target": {"ref": "/#MainmenuView"}, "method": "OnClickPlay"}]}.
class Button : public Selectable, public IPointerClickHandler {
public:
    PersistentEvent onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks the button from code (only when active and interactable).
    void Press();
    void Reflect(Fields& f) override;
};

}  // namespace eng
