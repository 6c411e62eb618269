/*
 * Shows one current view at a time and keeps a history of views for going back. Showing by name
 * loads a missing view from resources, hides the current one unless it is always shown, updates
 * the history and then shows the new view. The back key goes to the top dialog first and to the
 * current view after it. A manager made before the scene's own one hands its views, history and
 * current view over in Awake.
 */
#include "framework/views/ViewManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/PageState.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElement.h"
#include "framework/views/DialogManager.h"

void ViewManager::Awake() {
    // Code that reached the manager before the main scene existed got one made on a bare object,
    // which lays every screen out at 0x0: the scene's own manager, under the canvas, takes over.
    ViewManager* early = Current();
    if (early && early != this && !early->HasLayout() && HasLayout()) TakeOver(*early);
}

// Without a rectangle transform on the manager, the views below it have no parent area to fill.
bool ViewManager::HasLayout() const { return dynamic_cast<const eng::RectTransform*>(transform()) != nullptr; }

void ViewManager::TakeOver(ViewManager& early) {
    for (auto& [viewName, ref] : early.views_) {
        View* v = ref.get();
        // Views destroyed in the meantime are not carried over.
        if (!v) continue;
        v->transform()->SetParent(transform(), false);
        // Fitted again, since the view now fills a different parent.
        v->StretchToParent();
        views_[viewName] = v;
    }
    // The history and current view refer to the same view objects that were just moved, so going
    // back still works.
    viewStacks_ = early.viewStacks_;
    currentView_ = early.currentView_;
    if (!background) background = early.background;
    Replace(this);
    // Set before the destroy, so that the old manager's OnDestroy skips the singleton's own
    // clean-up now that this one has replaced it.
    early.replaced_ = true;
    early.SetEnabled(false);
    eng::Object::Destroy(early.gameObject());
}

void ViewManager::OnDestroy() {
    if (!replaced_) SingletonMono<ViewManager>::OnDestroy();
}

void ViewManager::Update() {
    using eng::KeyCode;
    if (eng::Input::GetKeyDown(KeyCode::Escape) || eng::Input::GetKeyDown(KeyCode::JoystickButton1) ||
        eng::Input::GetKeyDown(KeyCode::JoystickBack))
        PressBack();
}

// Returns whether the key was used. An open dialog always uses it, so the view beneath doesn't
// react; a view without a back button leaves it unused.
bool ViewManager::PressBack() {
    // Through the screens' own buttons, so that whatever closing or leaving does still happens.
    if (Dialog* top = DialogManager::Ins()->TopDialog()) {
        if (eng::Button* b = top->BackButton())
            b->Press();
        else
            top->Hide();
        return true;
    }
    View* current = currentView_.get();
    // A current view that is hidden or on its way out gets no press.
    eng::Button* b = current && current->IsShown() ? current->BackButton() : nullptr;
    if (!b) return false;
    b->Press();
    return true;
}


void ViewManager::Start() {
    executer_ = std::make_unique<LateExe::Executer>(this);
    Ins();
    LoadFromChildren();
}

std::vector<View*> ViewManager::ViewStacks() const {
    std::vector<View*> out;
    for (const auto& v : viewStacks_)
        if (v) out.push_back(v.get());
    return out;
}

View* ViewManager::Registered(const std::string& viewName) const {
    auto it = views_.find(viewName);
    return it == views_.end() ? nullptr : it->second.get();
}

View* ViewManager::ShowWithParams(const std::string& viewName, const eng::MethodArgs& params) {
    View* view = Registered(viewName);
    if (!view) {
        // The lookup is repeated because LoadView reports nothing; it succeeded only if the view
        // is now registered under this name.
        LoadView(viewName);
        view = Registered(viewName);
    }
    if (!view) {
        eng::Debug::LogError("ShowView - " + viewName + " view does not exist!!");
        return nullptr;
    }
    ShowWithParams(view, params);
    return view;
}

// Keeps each view in the history once. With A, B, C on it, showing D gives A, B, C, D, while
// showing A again cuts it back to A, so going back doesn't loop.
void ViewManager::PushOnStack(View* view) {
    std::erase_if(viewStacks_, [](const eng::Ref<View>& v) { return !v; });
    auto it = std::find_if(viewStacks_.begin(), viewStacks_.end(),
                           [view](const eng::Ref<View>& v) { return v.get() == view; });
    if (it == viewStacks_.end())
        viewStacks_.emplace_back(view);
    else
        viewStacks_.erase(it + 1, viewStacks_.end());
}

void ViewManager::ShowWithParams(View* view, const eng::MethodArgs& params) {
    if (!view) return;
    // Hidden before the new show, so showing the current view again hides it first and then shows
    // it with the new parameters.
    if (View* current = currentView_.get(); current && !current->showAlways) current->Hide();
    PushOnStack(view);
    currentView_ = view;
    eng::PageState::Set("view", view->name);
    view->Show(params);
}

void ViewManager::HideCurrentView() {
    View* current = currentView_.get();
    if (!current || current->showAlways) return;
    current->Hide();
    // The history keeps the view, so a later GoBack still removes it and shows the one below.
    currentView_ = nullptr;
}

void ViewManager::HideView(const std::string& viewName, const std::function<void()>&) {
    if (View* v = Registered(viewName))
        v->Hide();
    else
        eng::Debug::LogError("HideView - " + viewName + " view does not exist!!");
}

void ViewManager::HideAll(bool instant) {
    // Covers the views in the history, always-shown ones included; the history and the current
    // view stay as they are.
    for (View* v : ViewStacks()) v->Hide(instant);
}

// With A, B on the history, B is hidden and removed and A becomes current. The call needs two live
// views, which is why destroyed ones are dropped first.
void ViewManager::GoBack() {
    std::erase_if(viewStacks_, [](const eng::Ref<View>& v) { return !v; });
    // With nothing below the top there is no view to go back to: the call is ignored.
    if (viewStacks_.size() < 2) {
        eng::Debug::LogWarning("GoBack - no view to go back to");
        return;
    }
    // Unlike a forward show, this hides an always-shown view too.
    if (View* current = currentView_.get()) current->Hide();
    viewStacks_.pop_back();
    View* top = viewStacks_.back().get();
    currentView_ = top;
    eng::PageState::Set("view", top->name);
    // Parameters are not kept in the history, so a view returned to must cope with an empty array.
    top->Show({});
}

void ViewManager::Active() {
    // Shown again with no parameters and without touching the history.
    if (View* current = currentView_.get()) current->Show({});
    if (auto* bg = background.get()) {
        // Up at once, without its show animation.
        const eng::UIAnimation keep = bg->showAnimation;
        bg->showAnimation.duration = 0.0f;
        bg->Show();
        bg->showAnimation = keep;
    }
}

void ViewManager::Deactive() {
    if (View* current = currentView_.get()) current->Hide();
    if (auto* bg = background.get()) bg->Hide(false);
}

void ViewManager::LoadFromChildren() {
    // A view loaded on demand before the manager started (the scene loader's first view) is
    // already registered and may be showing: registering it again would hide it.
    for (View* v : gameObject()->GetComponentsInChildren<View>(false))
        if (Registered(v->name) != v) RegisterView(v);
}

void ViewManager::LoadFromResources() {
    for (const std::string& path : eng::Resources::List("UI/Views")) {
        const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>(path);
        const View* templ = prefab ? prefab->GetComponent<View>() : nullptr;
        // A name already registered is skipped before anything is made, so the existing view
        // stays.
        if (!templ || !templ->HasRectTransform() || Registered(templ->name)) continue;
        View* v = eng::Instantiate(templ, transform());
        v->StretchToParent();
        RegisterView(v);
    }
}

void ViewManager::LoadView(const std::string& viewName) {
    // "Home" loads "Views/HomeView". The view is registered under the name in its prefab, which
    // has to be "Home" too for the caller to find it.
    const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>("Views/" + viewName + "View");
    eng::GameObject* go = prefab ? eng::Instantiate(prefab, transform()) : nullptr;
    View* v = go ? go->GetComponent<View>() : nullptr;
    if (!v) return;
    v->StretchToParent();
    RegisterView(v);
}

void ViewManager::RegisterView(View* view) {
    if (!view) return;
    // Registered before the show below, which looks the view up by name and would otherwise load
    // it again.
    views_[view->name] = view;
    if (!view->showOnLoad) {
        view->Hide(true);
    } else {
        // Set before the show activates the object, so the element doesn't begin by waiting
        // hidden.
        view->SetStartHidden(false);
        ShowWithParams(view->name, {});
    }
}

void ViewManager::Reflect(eng::Fields& f) {
    SingletonMono<ViewManager>::Reflect(f);
    f("background", background);
}

void ViewManager::RegisterMethods(eng::MethodTable& t) {
    SingletonMono<ViewManager>::RegisterMethods(t);
    // A button calling GoBack on this manager also counts as a screen's back button in
    // BaseView::BackButton.
    t.Add("GoBack", &ViewManager::GoBack);
    t.Add("HideCurrentView", &ViewManager::HideCurrentView);
}
