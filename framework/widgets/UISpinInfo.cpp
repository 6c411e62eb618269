#include "framework/widgets/UISpinInfo.h"

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/features/SpinItemConfig.h"
#include "framework/widgets/UIFormat.h"

void UISpinInfo::SetData(const SpinItemConfig& data) {
    if (auto* i = icon.get(); i && !data.icon.empty()) i->SetSprite(eng::Resources::Load<eng::Sprite>(data.icon.path));
    if (auto* t = nameText.get()) t->SetText(data.name);
    if (auto* t = descriptionText.get()) t->SetText(data.description);
    if (auto* t = percentText.get()) t->SetText(UIFormat::Percent(data.ratioPercent));
}

void UISpinInfo::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("icon", icon);
    f("nameText", nameText);
    f("descriptionText", descriptionText);
    f("percentText", percentText);
}
