/*
 * Gives script runs the game's own commands, values and states. Register hands InputScript a tap
 * locator and a screen finder, then one factory per word. A factory that finds a wrong argument
 * throws std::invalid_argument at once; the closure it returns does the work later, so it keeps
 * its own copies of the words and looks the scene's objects up again on each call. A value's
 * Reading is false with a reason when there is nothing to read, a state's is false when the
 * condition does not hold.
 */
#include "game/devtools/ScriptCommands.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DurableOutbox.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdk/AdOverlayPresenter.h"
#include "engine/sdk/AnalyticsOutbox.h"
#include "engine/sdk/AdSimulator.h"
#include "engine/sdk/AdSimulatorHeadless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/features/CurrencyConfig.h"
#include "framework/features/RewardType.h"
#include "framework/features/SpinItemConfig.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/views/DialogManager.h"
#include "framework/views/ViewManager.h"
#include "framework/widgets/LuckySpinDialog.h"
#include "framework/widgets/UISpinController.h"
#include "framework/widgets/UISpinItem.h"
#include "game/autopilot/Autopilot.h"
#include "game/devtools/HazardSeeker.h"
#include "game/devtools/InputScript.h"
#include "game/flow/GameBroker.h"

namespace {

// Walks up from the object and puts each parent's name in front, so PlayButton under Container
// under Mainmenu gives "Mainmenu/Container/PlayButton". Null gives an empty string.
std::string PathOf(const eng::GameObject* go) {
    std::string path;
    for (const eng::GameObject* g = go; g; g = g->parent()) path = g->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Whole values lose their decimals so scripts can compare them as plain text: 3.0 gives "3", while
// 2.5 gives "2.500000". The value must fit in a long long for the cast to be defined.
std::string Number(double v) {
    if (v == static_cast<double>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}

// The stick drivers the script starts: at most one at a time.
constexpr const char* kDriverName = "ScriptStick";

// Finds drivers by name among the scenes' root objects only, so a driver has to stay a root and
// keep kDriverName to be stopped.
void StopDriver() {
    for (eng::Scene* s : eng::SceneManager::LoadedScenes())
        for (eng::GameObject* r : s->GetRootGameObjects())
            if (r->name() == kDriverName) eng::Object::Destroy(r);
}

// Every driver gets the same object name, whatever its component, and that is how starting one
// ends the other.
template <class Driver>
void StartDriver() {
    StopDriver();
    eng::GameObject::Create(kDriverName)->AddComponent<Driver>();
}

// Checks the word while the command is being made; the step then carries just a bool and a
// function pointer. "seek hazard" starts the seeker, "seek off" stops the driver. Since the
// drivers share one name, "autopilot off" ends a running seeker too.
InputScript::Step DriverCommand(const InputScript::Command& a, const char* verb, const char* on, void (*start)()) {
    if (a.size() != 1 || (a[0] != on && a[0] != "off"))
        throw std::invalid_argument(std::string(verb) + " wants " + on + " or off");
    const bool starting = a[0] == on;
    return [starting, start] {
        if (starting)
            start();
        else
            StopDriver();
        return InputScript::Outcome::Instant();
    };
}

// The live instance of a manager, if there is one: the script only looks, it never makes one
// (a manager made on first access from here would be made too early and in the wrong place).
template <class T>
T* Existing() {
    return eng::FindObjectOfType<T>(true);
}

// Null when there is no such screen or it lacks the component, so the caller has to test the
// result.
LuckySpinDialog* Wheel() {
    eng::GameObject* go = ScriptCommands::FindScreen("LuckySpin");
    return go ? go->GetComponent<LuckySpinDialog>() : nullptr;
}

}  // namespace

// Runs its checks in order and stops at the first that fails, leaving the reason in why. The point
// is written only on success. Only the centre is tested: an object with free edges but a covered
// centre is refused.
bool ScriptCommands::LocateTapTarget(const std::string& path, eng::Vector2& point, std::string& why) {
    eng::GameObject* go = InputScript::FindPath(path, &why);
    if (!go) return false;
    if (!go->activeInHierarchy()) {
        why = path + " is inactive";
        return false;
    }
    auto* rect = dynamic_cast<eng::RectTransform*>(go->transform());
    if (!rect) {
        why = path + " is not a UI object";
        return false;
    }
    // Brings the layout up to date before the rectangle is read; otherwise a change made earlier
    // in the frame could leave the tap aimed at the old place.
    eng::Canvas::ForceUpdateCanvases();
    const eng::Rect r = rect->screenRect();
    const eng::Vector2 c = r.center();
    if (r.width <= 0 || r.height <= 0) {
        why = path + " has no size on screen";
        return false;
    }
    // The far edges are outside: on a screen 1080 wide a centre at 1079.5 passes and one at 1080
    // fails. An object partly off the screen still passes if its centre is on it.
    if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(eng::Screen::width) || c.y >= static_cast<float>(eng::Screen::height)) {
        why = path + " is off the screen, its centre at " + Number(c.x) + "," + Number(c.y);
        return false;
    }
    eng::Graphic* hit = eng::EventSystem::RaycastGraphic(c);
    if (!hit) {
        why = "nothing takes taps at the centre of " + path;
        return false;
    }
    // The graphic hit may be the object itself or something below it, such as a button's label, so
    // the search climbs from the hit towards the root. A hit on a parent or a sibling never meets
    // the object and counts as a cover.
    bool inside = false;
    for (const eng::GameObject* g = hit->gameObject(); g && !inside; g = g->parent()) inside = g == go;
    if (!inside) {
        why = path + " is covered by " + PathOf(hit->gameObject());
        return false;
    }
    // Only the object's own Selectable is asked; one without any, such as a plain image that takes
    // taps, passes.
    if (auto* s = go->GetComponent<eng::Selectable>(); s && !s->IsInteractable()) {
        why = path + " is not interactable";
        return false;
    }
    point = c;
    return true;
}

// Returns the first match of the search, so screens need distinct names to be told apart.
eng::GameObject* ScriptCommands::FindScreen(const std::string& name) {
    for (BaseView* v : eng::FindObjectsOfType<BaseView>(true))
        if (v->name == name) return v->gameObject();
    return nullptr;
}

// The number given to AddValue and AddState is how many words the factory reads: 2 for "events", 0
// for "view". Those factories index their words without a size check, so number and use must
// change together. AddCommand takes no number, which is why the commands test a.size() themselves.
void ScriptCommands::Register() {
    InputScript::SetTapLocator(&ScriptCommands::LocateTapTarget);
    InputScript::SetRootFinder(&ScriptCommands::FindScreen);

    InputScript::AddCommand("autopilot", [](const InputScript::Command& a) {
        return DriverCommand(a, "autopilot", "on", &StartDriver<Autopilot>);
    });
    InputScript::AddCommand("seek", [](const InputScript::Command& a) {
        return DriverCommand(a, "seek", "hazard", &StartDriver<HazardSeeker>);
    });
    InputScript::AddCommand("screenshot", [](const InputScript::Command& a) -> InputScript::Step {
        if (a.size() != 1) throw std::invalid_argument("screenshot wants a file name");
        const std::string file = a[0];
        return [file] {
            // The cast gives null when there is no render backend or it is of another kind. The
            // step then logs a line instead of failing, so the same script also gets through a run
            // without a renderer.
            if (auto* r = dynamic_cast<eng::RenderBackend*>(eng::Application::Backend("render"))) {
                r->RequestScreenshot(file);
                return InputScript::Outcome::Done();
            }
            std::cout << "script: no renderer in this run, no screenshot " << file << std::endl;
            return InputScript::Outcome::Instant();
        };
    });

    // Closes the full-screen ad as its viewer would, once its countdown lets them (headless ads
    // close by themselves; then there is nothing left to do).
    InputScript::AddCommand("ad", [](const InputScript::Command& a) -> InputScript::Step {
        if (a.size() != 1 || a[0] != "close") throw std::invalid_argument("ad wants close");
        // The time of the first refused close, or -1 while nothing is being waited for. It sits
        // behind a shared pointer so that it lasts from one call of the step to the next, and
        // copies of the step share it.
        auto since = std::make_shared<double>(-1.0);
        return [since] {
            eng::AdSimulatorPresenter& p = eng::AdSimulator::Presenter();
            // Close is tried again on every call until it succeeds; with no ad up it is not called
            // at all.
            if (!p.IsPresenting() || p.Close()) {
                *since = -1.0;
                return InputScript::Outcome::Done();
            }
            // The wait is counted from the first refusal: refused at 40 s, the step keeps running
            // until 160 s and then fails. Unscaled time keeps the limit working while the game's
            // time scale is zero.
            if (*since < 0) *since = eng::Time::unscaledTime;
            if (eng::Time::unscaledTime - *since < 120.0) return InputScript::Outcome::Running();
            return InputScript::Outcome::Fail("ad close", "the ad would not close in 120 s");
        };
    });

    InputScript::AddValue("ad", 0, [](const InputScript::Words&) -> InputScript::Probe {
        return []() -> InputScript::Reading {
            eng::AdSimulatorPresenter& p = eng::AdSimulator::Presenter();
            if (!p.IsPresenting()) return {true, "none"};
            // The headless simulator is asked first because it knows both network and kind.
            // Failing that, the overlay's own label is read, and "on screen" is left for a
            // presenter that offers neither.
            const eng::AdSimulatorHeadless* h = eng::AdSimulator::Headless();
            if (const eng::AdPresentation* ad = h ? h->Current() : nullptr)
                return {true, ad->network + (ad->rewarded ? " rewarded" : " interstitial")};
            if (auto* o = dynamic_cast<eng::AdOverlayPresenter*>(&p); o && o->overlay().network)
                return {true, o->overlay().network->text()};
            return {true, "on screen"};
        };
    });
    InputScript::AddValue("events", 2, [](const InputScript::Words& a) -> InputScript::Probe {
        const std::string service = a[0];
        const std::string name = a[1];
        // An unknown service throws while the probe is being made, so a misspelt name can't pass
        // for a count of zero.
        const auto& services = eng::AnalyticsOutbox::Services();
        if (std::find(services.begin(), services.end(), service) == services.end())
            throw std::invalid_argument("no analytics service " + service);
        return [service, name]() -> InputScript::Reading {
            const eng::DurableOutbox& outbox = eng::AnalyticsOutbox::For(service);
            std::error_code ec;
            // A missing file is a failed reading, not a count of 0. The error_code overload keeps
            // a file system error from throwing; it then reads like a missing file.
            if (!std::filesystem::exists(outbox.file(), ec)) return {false, "no analytics outbox for " + service};
            const auto entries = outbox.Peek();
            // Records without a "name" are passed over. Names a, b, a give "2" when asked for a.
            const auto count = std::count_if(entries.begin(), entries.end(), [&name](const eng::DurableOutbox::Entry& e) {
                const auto it = e.record.find("name");
                return it != e.record.end() && *it == name;
            });
            return {true, std::to_string(count)};
        };
    });
    InputScript::AddValue("view", 0, [](const InputScript::Words&) -> InputScript::Probe {
        return []() -> InputScript::Reading {
            ViewManager* vm = Existing<ViewManager>();
            // No manager is a failed reading, whereas a manager without a current view is a good
            // one that reads "(none)".
            if (!vm) return {false, "no view manager yet"};
            View* v = vm->CurrentView();
            return {true, v ? v->name : "(none)"};
        };
    });
    InputScript::AddValue("text", 1, [](const InputScript::Words& a) -> InputScript::Probe {
        const std::string path = a[0];
        return [path]() -> InputScript::Reading {
            std::string why;
            eng::GameObject* go = InputScript::FindPath(path, &why);
            if (!go) return {false, why};
            if (!go->activeInHierarchy()) return {false, path + " is inactive"};
            // The object's own text wins over one below it, so a path to a button finds its label.
            eng::Text* t = go->GetComponent<eng::Text>();
            if (!t) t = go->GetComponentInChildren<eng::Text>();
            if (!t) return {false, path + " shows no text"};
            return {true, t->text()};
        };
    });
    InputScript::AddValue("balance", 1, [](const InputScript::Words& a) -> InputScript::Probe {
        const std::string name = a[0];
        return [name]() -> InputScript::Reading {
            // LocalData is looked for first, and UserCurrency::Ins() is reached only when it is
            // there. Until then the reading fails with the same words as for an unknown currency.
            UserCurrency* uc = Existing<LocalData>() ? UserCurrency::Ins() : nullptr;
            Currency* c = uc ? uc->Get(name) : nullptr;
            if (!c) return {false, "no currency " + name};
            return {true, Number(c->Value())};
        };
    });
    InputScript::AddValue("prize", 1, [](const InputScript::Words& a) -> InputScript::Probe {
        const std::string part = a[0];
        if (part != "name" && part != "amount" && part != "gold")
            throw std::invalid_argument("prize wants name, amount or gold");
        return [part]() -> InputScript::Reading {
            LuckySpinDialog* d = Wheel();
            UISpinController* wheel = d ? d->spinController.get() : nullptr;
            UISpinItem* item = wheel ? wheel->SelectedItem() : nullptr;
            SpinItemConfig* config = item ? item->Config() : nullptr;
            if (!config) return {false, "the wheel has not turned"};
            if (part == "name") return {true, config->name};
            if (part == "amount") return {true, Number(config->reward.amount)};
            // "gold" reads 0 for a prize that isn't the Gold currency: 500 Gold gives "500" for
            // both amount and gold, 3 of something else gives "3" and "0".
            const CurrencyConfig* currency = config->reward.type == RewardType::Currency ? config->reward.GetCurrencyConfig() : nullptr;
            return {true, Number(currency && currency->name == "Gold" ? config->reward.amount : 0.0)};
        };
    });

    // One maker serves both states: the outer call fixes the wanted answer, the next takes the
    // dialog's name, the innermost looks. A missing manager or an unknown name counts as closed,
    // so "closed" holds for those.
    auto dialogState = [](bool wantOpen) {
        return [wantOpen](const InputScript::Words& a) -> InputScript::Probe {
            const std::string name = a[0];
            return [name, wantOpen]() -> InputScript::Reading {
                DialogManager* dm = Existing<DialogManager>();
                Dialog* d = dm ? dm->FindInChildren(name) : nullptr;
                const bool open = d && d->gameObject()->activeInHierarchy();
                return {open == wantOpen, name + (open ? " is open" : " is closed")};
            };
        };
    };
    InputScript::AddState("open", 1, dialogState(true));
    InputScript::AddState("closed", 1, dialogState(false));
    InputScript::AddState("checkpoint", 0, [](const InputScript::Words&) -> InputScript::Probe {
        return []() -> InputScript::Reading {
            GameBroker* b = Existing<GameBroker>();
            // GameBroker::ResetData clears this reference, so the state turns false again after a
            // restart or a newly loaded map.
            const bool reached = b && b->LastCheckPoint;
            return {reached, reached ? "a checkpoint was reached" : "no checkpoint reached yet"};
        };
    });
}
