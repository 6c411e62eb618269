#pragma once
#include <any>

#include "engine/core/Behaviour.h"

// A tab's panel. Panels that fill themselves derive and replace SetContent.
class UITabContent : public eng::Behaviour {
public:
    virtual void SetContent(const std::any& content) { (void)content; }
    void Show(bool show) { gameObject()->SetActive(show); }
};
