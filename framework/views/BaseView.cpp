/*
 * Shows and hides a screen through the UI element on its object, or by switching the object itself
 * when it has none. Show and Hide run the subclass's hook before the element acts. Shows are
 * numbered from one counter shared by all screens, and BackButton finds the button that the back
 * key should press.
 */
#include "framework/views/BaseView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElement.h"
#include "framework/views/ViewManager.h"

namespace {
// The methods a close or back button calls in the game's layouts.
bool GoesBack(const std::string& method) {
    return method == "OnBack" || method == "GoBack" || method == "Hide" || method == "BackToMainMenu";
}
// The first show gets 1, so an order of 0 means the screen has not been shown yet.
uint64_t g_shows = 0;
}  // namespace

eng::UIElement* BaseView::UIElement() {
    if (!uiElement_) uiElement_ = GetComponent<eng::UIElement>();
    return uiElement_.get();
}

void BaseView::Show(const eng::MethodArgs& params) {
    shownOrder_ = ++g_shows;
    // Activated before the hook, so OnWillShow works on an active object; without an element this
    // is the whole show.
    gameObject()->SetActive(true);
    OnWillShow(params);
    if (auto* e = UIElement()) e->Show();
}

void BaseView::Hide(bool instantHide) {
    // Runs on every hide, even of a screen that was not showing, so overrides must cope with
    // having nothing to close.
    OnWillHide();
    if (auto* e = UIElement()) {
        e->Hide(instantHide);
        // With an element, the object is not deactivated here.
        return;
    }
    gameObject()->SetActive(false);
}

void BaseView::SetStartHidden(bool hidden) {
    if (auto* e = UIElement()) e->startHidden = hidden;
}

eng::Button* BaseView::BackButton() const {
    for (eng::Button* b : GetComponentsInChildren<eng::Button>(false)) {
        if (!b->IsInteractable()) continue;
        // Only a button that closes this very screen (or steps the view manager back): a "Hide"
        // aimed at some panel inside it is not the screen's back.
        for (const eng::PersistentCall& call : b->onClick.calls()) {
            const eng::Component* target = call.target.get();
            // Calls without a live target are skipped; the target must sit on this object or be a
            // ViewManager, whichever object that is on.
            const bool atThis = target && (target->gameObject() == gameObject() || dynamic_cast<const ViewManager*>(target));
            if (atThis && GoesBack(call.method)) return b;
        }
    }
    return nullptr;
}

bool BaseView::IsShown() const {
    if (!gameObject()->activeInHierarchy()) return false;
    const eng::UIElement* e = GetComponent<eng::UIElement>();
    // A screen without an element counts as shown whenever its object is active in the hierarchy.
    return !e || e->isShowing();
}

bool BaseView::HasRectTransform() const {
    return dynamic_cast<eng::RectTransform*>(transform()) != nullptr;
}

void BaseView::StretchToParent() {
    if (auto* rt = dynamic_cast<eng::RectTransform*>(transform())) {
        rt->SetOffsetMin({0.0f, 0.0f});
        rt->SetOffsetMax({0.0f, 0.0f});
    }
}

void BaseView::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("name", name);
    f("showOnLoad", showOnLoad);
    f("showAlways", showAlways);
}

void BaseView::RegisterMethods(eng::MethodTable& t) {
    eng::Behaviour::RegisterMethods(t);
    // A layout's call always gets the animated hide; its arguments are ignored.
    t.AddRaw("Hide", [](eng::Component& c, const eng::MethodArgs&) { static_cast<BaseView&>(c).Hide(false); });
}
