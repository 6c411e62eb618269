#include <exception>
#include <iomanip>
#include <iostream>
#include <stdexcept>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "engine/platform/PageStorage.h"
#include "engine/sdk/LocalNotifications.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/ads/AdsManager.h"
#include "framework/services/InternetConntectionWatcher.h"
#include "framework/views/NoticeDialog.h"
#include "framework/services/TrackingManager.h"
#include "game/RegisterGameComponents.h"
#include "game/autopilot/MapChecker.h"
#include "game/config/GameConfig.h"
#include "game/config/MapReference.h"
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

const MapConfig& FindMap(const std::string& flag, const std::string& reference) {
    const GameConfig* config = GameConfig::Ins();
    const MapConfig* map = config ? MapReference::Find(*config, reference) : nullptr;
    if (!map) throw std::invalid_argument("--" + flag + ": no map \"" + reference + "\" (--list-maps lists them)");
    return *map;
}

// --map and --maps name maps the way people do (id, position or name); the game reads ids.
void ResolveMapFlags() {
    const eng::LaunchOptions& o = eng::Application::options();
    if (o.Has("map")) eng::Application::SetOption("map", std::to_string(FindMap("map", o.Get("map")).id));
    if (o.Has("maps")) {
        std::string ids;
        for (const std::string& reference : o.List("maps"))
            ids += (ids.empty() ? "" : ",") + std::to_string(FindMap("maps", reference).id);
        eng::Application::SetOption("maps", ids);
    }
}

int PrintMapList(std::ostream& out) {
    const GameConfig* config = GameConfig::Ins();
    if (!config) return 1;
    out << std::left << std::setw(10) << "position" << std::setw(12) << "id" << "name\n";
    int position = 0;
    for (const MapConfig& m : config->mapConfigs)
        out << std::left << std::setw(10) << ++position << std::setw(12) << m.id << m.name << "\n";
    return 0;
}

// Runs the game (or the map check) and gives its exit code.
int Play() {
    // --check-maps runs the map check instead of the game; --autoplay hands the joystick to the bot.
    if (const int code = MapChecker::HandleLaunchOptions(); code >= 0) return code;
    if (!eng::PageStorage::persistent())
        NoticeDialog::Notify("Your progress won't be kept: this browser doesn't let the game store it.");
    else if (!eng::Application::IsDataFolderWritable())
        NoticeDialog::Notify("Your progress can't be saved: the game's data folder can't be written to.");
    return eng::Application::Run();
}

}  // namespace

int main(int argc, char** argv) {
    eng::Registry registry;
    eng::RegisterEngine(registry);
    RegisterFrameworkComponents(registry);
    RegisterGameComponents(registry);
    RegisterDevtools(registry);
    // Everything the command line asks for is checked before anything starts.
    try {
        eng::Application::Init(argc, argv);
        if (eng::Application::options().Has("help")) {
            eng::LaunchOptions::PrintHelp(std::cout, "obstacle-dash");
            return 0;
        }
        ResolveMapFlags();
        // A bad --script line stops the run before anything plays.
        if (eng::Application::options().Has("script")) InputScript::Load(eng::Application::options().Get("script"));
    } catch (const ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << "obstacle-dash: " << e.what() << "\n";
        return 2;
    }
    if (eng::Application::options().Has("list-maps")) return PrintMapList(std::cout);
    if (eng::Application::options().Has("list-notifications")) return eng::PrintNotificationList(std::cout);
    ConnectAdsToServices();
    int code = 1;
    try {
        code = Play();
    } catch (const std::exception& e) {
        // Straight to stderr: the game may have switched its log off.
        std::cerr << "obstacle-dash: Fatal: " << e.what() << "\n";
    }
    // Tear everything down in order now, while every system still stands: left to the static
    // destructors, objects would outlive the systems they call on the way out.
    eng::GlobalState::ResetAll();
    return code;
}
