/*
 * Both public methods feed one shared routine, Apply, which sets absolute values on four
 * independent lists. No earlier look is remembered, so going back to normal means the default
 * shader and full alpha, whatever the graphics had before.
 */
#include "framework/widgets/UIGraphicButtonControl.h"

#include "engine/core/Fields.h"
#include "engine/core/MethodTable.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIGraphicButtonControl::Apply(bool enabled, const char* shader, float alpha) {
    for (const auto& b : listButton)
        if (b) b->SetEnabled(enabled);
    // The two button lists differ in what is switched: the first has the component itself enabled
    // or disabled, this one just its interactable state.
    for (const auto& b : listUIButton)
        if (b) b->SetInteractable(enabled);
    for (const auto& i : listImage) {
        eng::Image* img = i.get();
        if (!img) continue;
        eng::Material m;
        m.shader = shader;
        img->SetMaterial(m);
        img->SetColor(img->color.WithAlpha(alpha));  // set, not multiplied: greying twice looks the same
    }
    for (const auto& t : listText) {
        eng::Text* txt = t.get();
        if (!txt) continue;
        // Texts change in alpha alone; the shader is applied to images.
        txt->SetColor(txt->color.WithAlpha(alpha));
    }
}

void UIGraphicButtonControl::GrayscaleButton() { Apply(false, "UI/Grayscale", 0.65f); }

void UIGraphicButtonControl::NormalButton() { Apply(true, "UI/Default", 1.0f); }

void UIGraphicButtonControl::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("listButton", listButton);
    f("listUIButton", listUIButton);
    f("listImage", listImage);
    f("listText", listText);
}

void UIGraphicButtonControl::RegisterMethods(eng::MethodTable& t) {
    eng::Behaviour::RegisterMethods(t);
    // Registered under these names so the methods can be called by name; renaming one must keep
    // the string callers use.
    t.Add("GrayscaleButton", &UIGraphicButtonControl::GrayscaleButton);
    t.Add("NormalButton", &UIGraphicButtonControl::NormalButton);
}
