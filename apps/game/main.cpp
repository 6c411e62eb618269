#include <exception>
#include <iostream>
#include <stdexcept>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "engine/sdk/LocalNotifications.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/ads/AdsManager.h"
#include "framework/services/InternetConntectionWatcher.h"
#include "framework/services/TrackingManager.h"
#include "game/RegisterGameComponents.h"
#include "game/autopilot/MapChecker.h"
#include "game/devtools/InputScript.h"
#include "game/devtools/RegisterDevtools.h"

namespace {

// The ad manager reports and checks through these hooks, so it needs no services of its own.
void ConnectAdsToServices() {
    AdsManager::track = [](const std::string& op) {
        if (auto* t = TrackingManager::Ins()) t->TrackByName(op);
    };
    AdsManager::setCurrentAdSdk = [](const std::string& sdk) {
        if (auto* t = TrackingManager::Ins()) t->SetCurrentAdSdk(sdk);
    };
    AdsManager::checkInternetImmediatelyNoPing = [](std::function<void(bool)> cb) {
        if (auto* w = InternetConntectionWatcher::Ins())
            w->CheckInternetImmediatelyNoPing(std::move(cb));
        else
            cb(true);
    };
    AdsManager::onAudioPause += [](bool paused) { eng::AudioListener::pause = paused; };
}

}  // namespace

int main(int argc, char** argv) {
    eng::Registry registry;
    eng::RegisterEngine(registry);
    RegisterFrameworkComponents(registry);
    RegisterGameComponents(registry);
    RegisterDevtools(registry);
    try {
        eng::Application::Init(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "obstacle-dash: " << e.what() << "\n";
        return 2;
    }
    if (eng::Application::options().Has("list-notifications")) return eng::PrintNotificationList(std::cout);
    // A bad --script line stops the run before anything plays.
    if (eng::Application::options().Has("script")) {
        try {
            InputScript::Load(eng::Application::options().Get("script"));
        } catch (const ScriptError& e) {
            std::cerr << e.what() << "\n";
            return 2;
        }
    }
    ConnectAdsToServices();
    try {
        // --check-maps runs the map check instead of the game; --autoplay hands the joystick to the bot.
        if (const int code = MapChecker::HandleLaunchOptions(); code >= 0) return code;
        return eng::Application::Run();
    } catch (const std::exception& e) {
        eng::Debug::LogError(std::string("Fatal: ") + e.what());
        return 1;
    }
}
