#include "framework/views/BaseView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#if __has_include("engine/ui/UIElement.h")
#include "engine/ui/UIElement.h"
#define OD_HAS_UI_ELEMENT 1
#endif
#if __has_include("engine/ui/RectTransform.h")
#include "engine/ui/RectTransform.h"
#define OD_HAS_RECT_TRANSFORM 1
#endif

eng::UIElement* BaseView::UIElement() {
#ifdef OD_HAS_UI_ELEMENT
    if (!elementLooked_ || !uiElement_) {
        uiElement_ = GetComponent<eng::UIElement>();
        elementLooked_ = true;
    }
    return uiElement_.get();
#else
    return nullptr;
#endif
}

void BaseView::Show(const eng::MethodArgs& params) {
    gameObject()->SetActive(true);
    OnWillShow(params);
#ifdef OD_HAS_UI_ELEMENT
    if (auto* e = UIElement()) e->Show();
#endif
}

void BaseView::Hide(bool instantHide) {
    OnWillHide();
#ifdef OD_HAS_UI_ELEMENT
    if (auto* e = UIElement()) {
        e->Hide(instantHide);
        return;
    }
#endif
    (void)instantHide;
    gameObject()->SetActive(false);
}

void BaseView::SetStartHidden(bool hidden) {
#ifdef OD_HAS_UI_ELEMENT
    if (auto* e = UIElement()) e->startHidden = hidden;
#else
    (void)hidden;
#endif
}

bool BaseView::HasRectTransform() const {
#ifdef OD_HAS_RECT_TRANSFORM
    return dynamic_cast<eng::RectTransform*>(transform()) != nullptr;
#else
    return true;
#endif
}

void BaseView::StretchToParent() {
#ifdef OD_HAS_RECT_TRANSFORM
    if (auto* rt = dynamic_cast<eng::RectTransform*>(transform())) {
        rt->SetOffsetMin({0.0f, 0.0f});
        rt->SetOffsetMax({0.0f, 0.0f});
    }
#endif
}

void BaseView::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("name", name);
    f("showOnLoad", showOnLoad);
    f("showAlways", showAlways);
}

void BaseView::RegisterMethods(eng::MethodTable& t) {
    eng::Behaviour::RegisterMethods(t);
    t.AddRaw("Hide", [](eng::Component& c, const eng::MethodArgs&) { static_cast<BaseView&>(c).Hide(false); });
}
