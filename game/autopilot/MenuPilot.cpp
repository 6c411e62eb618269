/*
 * Chooses the one button worth pressing on the current screen and presses it after it has been the
 * choice for a while. Update asks Choice every frame; Choice looks at a presenting ad first, then
 * an open dialog, then the current view, and stops at the first of these layers that is up, even
 * if it offers nothing to press. Plan ranks the buttons of each view.
 */
#include "game/autopilot/MenuPilot.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdOverlayPresenter.h"
#include "engine/sdk/AdSimulator.h"
#include "engine/ui/Button.h"
#include "framework/views/Dialog.h"
#include "framework/views/View.h"
#include "framework/views/ViewManager.h"

namespace {

// A button counts only if its object is active in the hierarchy, the component is enabled and it
// is interactable; a path that finds nothing ends here as null too.
eng::Button* Usable(eng::Transform* t) {
    if (!t || !t->gameObject()->activeInHierarchy()) return nullptr;
    auto* b = t->gameObject()->GetComponent<eng::Button>();
    return b && b->isActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

eng::Button* Usable(const eng::Ref<eng::Button>& b) { return b ? Usable(b->transform()) : nullptr; }

}  // namespace

const std::vector<std::pair<std::string, std::vector<std::string>>>& MenuPilot::Plan() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> plan{
        {"Mainmenu", {"Container/PlayButton"}},
        {"EndGame",
         {"Win/BonusButton", "LoseCheckpoint/RebornFree", "Lose/RestartButton", "LoseCheckpoint/RestartButton"}},
        // The bonus round's restart costs an ad: claim instead.
        {"EndBonusGame", {"Claim/ClaimButton", "Main/ClaimButton"}},
    };
    return plan;
}

eng::Button* MenuPilot::Choice() const {
    // A full-screen ad on top: skip it when it can be skipped, close it once it can be closed.
    if (auto* overlay = dynamic_cast<eng::AdOverlayPresenter*>(&eng::AdSimulator::Presenter());
        overlay && overlay->IsPresenting()) {
        if (eng::Button* b = Usable(overlay->overlay().skip)) return b;
        // Null while the ad can't be closed yet, so nothing underneath gets pressed.
        return Usable(overlay->overlay().close);
    }
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    // An open dialog comes first: leave it by its close or OK button.
    for (eng::GameObject* root : scene->GetRootGameObjects())
        for (Dialog* d : root->GetComponentsInChildren<Dialog>()) {
            if (!d->gameObject()->activeInHierarchy()) continue;
            for (const char* path : {"CloseButton", "Panel/CloseButton", "Panel/OkButton"})
                if (eng::Button* b = Usable(d->transform()->Find(path))) return b;
            // A dialog without a usable button blocks the view behind it.
            return nullptr;
        }
    ViewManager* views = ViewManager::Ins();
    View* view = views ? views->CurrentView() : nullptr;
    if (!view || !view->gameObject()->activeInHierarchy()) return nullptr;
    for (const auto& [name, buttons] : Plan()) {
        if (name != view->name) continue;
        for (const std::string& path : buttons)
            if (eng::Button* b = Usable(view->transform()->Find(path))) return b;
    }
    return nullptr;
}

void MenuPilot::Update() {
    eng::Button* b = Choice();
    if (!b) {
        // Losing the button drops the wait; it must stand the full delay again when it returns.
        _waitingFor = 0;
        return;
    }
    if (b->GetInstanceID() != _waitingFor) {
        _waitingFor = b->GetInstanceID();
        // Unscaled time keeps the wait running when the game's time scale is zero. With a delay of
        // 1, a button first chosen at 10.0 is pressed in the first frame at or after 11.0.
        _since = eng::Time::unscaledTime;
        return;
    }
    if (eng::Time::unscaledTime - _since < delay) return;
    // Cleared before the press, so a button that stays up is pressed again only after another full
    // delay.
    _waitingFor = 0;
    b->Press();
}

void MenuPilot::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("delay", delay);
}
