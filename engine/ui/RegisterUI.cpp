/*
 * Gives the registry the UI component types, each under a string name, and then the factory of the
 * UI backend. The type goes in as a template argument and the name as plain text, so the compiler
 * does not check that they match.
 */
#include "engine/ui/RegisterUI.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

void RegisterUI(Registry& registry) {
    // The entries follow the alphabet, not inheritance: Outline comes before its base class
    // Shadow. A new component needs its header above and an entry here.
    registry.Component<Button>("Button");
    registry.Component<Canvas>("Canvas");
    registry.Component<CanvasGroup>("CanvasGroup");
    registry.Component<CanvasScaler>("CanvasScaler");
    registry.Component<ContentSizeFitter>("ContentSizeFitter");
    registry.Component<GridLayoutGroup>("GridLayoutGroup");
    registry.Component<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Component<Image>("Image");
    registry.Component<Joystick>("Joystick");
    registry.Component<LayoutElement>("LayoutElement");
    registry.Component<Mask>("Mask");
    registry.Component<Outline>("Outline");
    registry.Component<RawImage>("RawImage");
    // The class has no members of its own; its type alone tells it apart, so it cannot share
    // Mask's entry.
    registry.Component<RectMask2D>("RectMask2D");
    registry.Component<RectTransform>("RectTransform");
    registry.Component<ScrollRect>("ScrollRect");
    registry.Component<Selectable>("Selectable");
    registry.Component<Shadow>("Shadow");
    registry.Component<Text>("Text");
    registry.Component<Toggle>("Toggle");
    registry.Component<UIElement>("UIElement");
    registry.Component<VerticalLayoutGroup>("VerticalLayoutGroup");
    // Passes the function's address instead of calling it; when the backend gets created is up to
    // the registry.
    registry.Backend("ui", &UISystem::CreateBackend);
}

}  // namespace eng
