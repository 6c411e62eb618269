#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

// Overrides the sizes layout groups read from an element; -1 leaves a value to the content.
class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void Reflect(Fields& f) override;
};

}  // namespace eng
