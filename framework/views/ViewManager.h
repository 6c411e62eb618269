#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Executer.h"
#include "framework/foundation/SingletonMono.h"
#include "framework/views/View.h"

namespace eng {
class UIElement;
}

// Keeps the views, shows one at a time with its parameters, and keeps a back stack.
class ViewManager : public SingletonMono<ViewManager> {
public:
    eng::Ref<eng::UIElement> background;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the back key does: closes the top dialog, or else presses the current view's back
    // button (so a view that asks first still asks). False when there was nothing to go back from.
    bool PressBack();

    View* CurrentView() const { return currentView_.get(); }
    // The back stack, bottom first (live entries only).
    std::vector<View*> ViewStacks() const;
    // Created when the manager starts; for delays that must outlive a view.
    LateExe::Executer* Executer() const { return executer_.get(); }

    View* Show(const std::string& viewName) { return ShowWithParams(viewName, {}); }
    View* ShowWithParams(const std::string& viewName, const eng::MethodArgs& params);
    void ShowWithParams(View* view, const eng::MethodArgs& params);
    void HideCurrentView();
    void HideView(const std::string& viewName, const std::function<void()>& callback = {});
    void HideAll(bool instant);
    void GoBack();
    void Active();
    void Deactive();

    void LoadFromChildren();
    void LoadFromResources();
    void LoadView(const std::string& viewName);
    void RegisterView(View* view);

    // The registered view of that name as T; logs and yields null for an unknown name.
    template <class T>
    T* FindView(const std::string& viewName) const {
        View* v = Registered(viewName);
        if (!v) {
            eng::Debug::LogError("FindView - " + viewName + " view does not exist!!");
            return nullptr;
        }
        return dynamic_cast<T*>(v);
    }

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    View* Registered(const std::string& viewName) const;
    void PushOnStack(View* view);
    // Takes the views, the back stack and the accessor from a manager made before the scene's.
    void TakeOver(ViewManager& early);
    // Whether it sits in the user interface's layout (a manager made on first access does not).
    bool HasLayout() const;

    eng::Ref<View> currentView_;
    std::map<std::string, eng::Ref<View>> views_;
    std::vector<eng::Ref<View>> viewStacks_;
    std::unique_ptr<LateExe::Executer> executer_;
    bool replaced_ = false;  // taken over: its going must not close the accessor
};
