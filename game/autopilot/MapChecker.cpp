/*
 * Checks maps by building them, testing their layout and letting the Autopilot play them at a
 * fixed frame length. HandleLaunchOptions starts CheckAll, which boots the game once and then
 * calls Play for each map, mode and seed. Play loads the map, runs CheckLayout, watches the
 * character and the end area through chained callbacks, and reports in a Run. The runs share the
 * same loader, broker and scene, so each one must put the callbacks and input axes back and let
 * the end screens play out before the next begins.
 */
#include "game/autopilot/MapChecker.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/HazardForecast.h"
#include "game/autopilot/MenuPilot.h"
#include "game/autopilot/RouteLine.h"
#include "game/characters/MainCharacter.h"
#include "game/flow/GameBroker.h"
#include "game/config/GameConfig.h"
#include "game/map/BorderController.h"
#include "game/map/BotRoute.h"
#include "game/map/CheckPoint.h"
#include "game/map/Diamond.h"
#include "game/map/EndArea.h"
#include "game/flow/MapLoader.h"
#include "game/map/MapObject.h"
#include "game/map/MovablePathConfig.h"
#include "game/map/StartPoint.h"

namespace fs = std::filesystem;
using eng::Vector2;
using eng::Vector3;

namespace {

// Each frame advances the game by the same amount however long it takes to compute, so a run can
// go faster than real time and be repeated.
constexpr float kFrame = 1.0f / 60.0f;
// Equals the default radius of Autopilot; if the body size changes, both have to change.
constexpr float kCharacterRadius = 0.4f;
// After a run the end screens and their delays play out before the next build.
constexpr double kSettleSeconds = 4.0;

void Frames(double seconds) {
    // Counts game time, not wall time: 4 seconds take about 240 frames.
    const double until = eng::Time::time + seconds;
    while (eng::Time::time < until) eng::PlayerLoop::RunFrame(kFrame);
}

double MainThreadCpuMs() {
    timespec t{};
    // Counts only the calling thread's processor time, so waiting and work on other threads are
    // left out, unlike in the wall time.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One frame of fixed length, its times added to `frames` when given.
void TimedFrame(MapChecker::FrameTimes* frames) {
    if (!frames) {
        eng::PlayerLoop::RunFrame(kFrame);
        return;
    }
    const auto w0 = std::chrono::steady_clock::now();
    const double c0 = MainThreadCpuMs();
    // SteerMs is read before and after the frame, and the difference is what steering cost in this
    // frame.
    const double p0 = StickPilot::SteerMs();
    eng::PlayerLoop::RunFrame(kFrame);
    frames->wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
    frames->mainCpu.push_back(MainThreadCpuMs() - c0);
    frames->pilot.push_back(StickPilot::SteerMs() - p0);
}

MapLoader* Loader() {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    // Null in any other scene, which is how Boot knows that it has to keep running frames.
    if (!s || s->name() != "Main") return nullptr;
    GameBroker* broker = GameBroker::Ins();
    return broker ? broker->MapLoader() : nullptr;
}

std::string Where(const Vector3& p) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << "(" << p.x << ", " << p.z << ")";
    return o.str();
}

// Standing ground: solid boxes whose top is at floor height, not hazards or borders.
bool OnGround(eng::GameObject* map, const Vector3& p) {
    for (auto* box : map->GetComponentsInChildren<eng::BoxCollider>()) {
        if (box->isTrigger || box->GetComponent<MapObject>() || box->GetComponent<BorderController>()) continue;
        const eng::Bounds b = box->bounds();
        // The top must lie within 0.6 of height zero, above or below, so tall walls and deep
        // floors don't count as ground.
        if (std::abs(b.max().y) > 0.6f) continue;
        if (p.x >= b.min().x && p.x <= b.max().x && p.z >= b.min().z && p.z <= b.max().z) return true;
    }
    return false;
}

}  // namespace

// Gathers the faults it finds instead of stopping at the first, so one run lists what needs
// mending; an empty result means the layout passed.
std::vector<std::string> MapChecker::CheckLayout(eng::GameObject* map) {
    std::vector<std::string> faults;
    if (!map) return {"no map"};
    const auto starts = map->GetComponentsInChildren<StartPoint>(true);
    const auto ends = map->GetComponentsInChildren<EndArea>(true);
    if (starts.size() != 1) faults.push_back(std::to_string(starts.size()) + " start points (want one)");
    if (ends.size() != 1) faults.push_back(std::to_string(ends.size()) + " end areas (want one)");

    for (auto* cfg : map->GetComponentsInChildren<MovablePathConfig>(true))
        if (cfg->points.size() < 2) faults.push_back("path '" + cfg->gameObject()->name() + "' has fewer than two points");

    for (auto* border : map->GetComponentsInChildren<BorderController>(true))
        if ((border->startPoint - border->transform()->position()).magnitude() > 0.01f)
            faults.push_back("border '" + border->gameObject()->name() + "' does not start where it stands");

    const auto routes = map->GetComponentsInChildren<BotRoute>(true);
    // The count is tested first, so front() is never called on an empty list. The checks further
    // down measure against the route, so without a usable one the method returns here.
    if (routes.size() != 1 || routes.front()->points.size() < 2) {
        faults.push_back("want one BotRoute with two points or more");
        return faults;
    }
    const BotRoute* botRoute = routes.front();
    const std::vector<Vector3> points = botRoute->WorldPoints();
    const RouteLine route(points, botRoute->width);
    // Compared on the ground plane, so a difference in height doesn't matter. The start allows 1.5
    // units and the end area 3.
    if (starts.size() == 1 && (Vector2{points.front().x, points.front().z} -
                               HazardForecast::Flat(starts.front()->transform()->position()))
                                      .magnitude() > 1.5f)
        faults.push_back("the route does not begin at the start point");
    if (ends.size() == 1 && (Vector2{points.back().x, points.back().z} -
                             HazardForecast::Flat(ends.front()->transform()->position()))
                                    .magnitude() > 3.0f)
        faults.push_back("the route does not end in the end area");

    const auto checkpoints = map->GetComponentsInChildren<CheckPoint>(true);
    if (checkpoints.empty() || checkpoints.size() > 3)
        faults.push_back(std::to_string(checkpoints.size()) + " checkpoints (want 1 to 3)");
    for (auto* cp : checkpoints) {
        float lateral = 0.0f;
        // Only the distance to the side of the route is used here; how far along it the checkpoint
        // lies is ignored.
        route.Project(HazardForecast::Flat(cp->transform()->position()), lateral);
        if (lateral > route.width()) faults.push_back("checkpoint '" + cp->gameObject()->name() + "' is off the route");
    }
    for (auto* d : map->GetComponentsInChildren<Diamond>(true)) {
        const Vector3 p = d->transform()->position();
        float lateral = 0.0f;
        route.Project(HazardForecast::Flat(p), lateral);
        // A diamond needs both: near enough to the route, and a floor box beneath it. One that
        // hangs over a gap within the route's width still fails.
        if (lateral > route.width() || !OnGround(map, p))
            faults.push_back("diamond '" + d->gameObject()->name() + "' at " + Where(p) + " is not on reachable ground");
    }
    return faults;
}

bool MapChecker::Boot(double maxSeconds, FrameTimes* frames) {
    // The process id gives each check its own empty folder, so saved progress can't change the
    // result and checks running side by side don't share data. The path has to be set before the
    // first scene loads.
    const fs::path data = fs::temp_directory_path() / ("obstacle-dash-check-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    eng::Application::SetPersistentDataPath(data);
    eng::SceneManager::LoadScene("Boot");
    const double until = eng::Time::time + maxSeconds;
    while (eng::Time::time < until) {
        TimedFrame(frames);
        // The main scene alone isn't enough; the boot counts as done once the loader has a
        // character too.
        if (MapLoader* l = Loader(); l && l->MainCharacter) return true;
    }
    return false;
}

MapChecker::Run MapChecker::Play(int mapId, bool bonus, uint32_t seed, double maxSeconds, FrameTimes* frames) {
    Run run;
    run.mapId = mapId;
    run.bonus = bonus;
    run.seed = seed;
    MapLoader* loader = Loader();
    GameBroker* broker = GameBroker::Ins();
    if (!loader) {
        run.problem = "the game is not booted";
        return run;
    }
    loader->RemoveOldMap();
    eng::PlayerLoop::RunFrame(kFrame);

    // Seeded after the frame above, so random draws made there can't shift the sequence the map
    // build starts from.
    eng::Random::InitState(seed);
    // LoadMap takes no arguments, so mode and map id are set on the broker beforehand.
    broker->BonusMode = bonus;
    broker->CurrentMapId = mapId;
    broker->ResetData();
    try {
        const auto b0 = std::chrono::steady_clock::now();
        loader->LoadMap();
        run.buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - b0).count();
    } catch (const eng::ContentError& e) {
        run.problem = e.what();
        return run;
    }
    if (loader->mapConfig) run.map = loader->mapConfig->name;
    // A map with layout faults isn't played; its faults are joined with semicolons into one
    // problem text.
    if (const auto faults = CheckLayout(loader->mapObject.get()); !faults.empty()) {
        for (const auto& f : faults) run.problem += (run.problem.empty() ? "" : "; ") + f;
        return run;
    }
    MainCharacter* character = loader->MainCharacter.get();
    if (!character || !loader->endArea) {
        run.problem = "no character or end area";
        return run;
    }
    // The game's own handler is kept and called from the new one, so a hit still has its normal
    // effect. The new handlers refer to the local run, so each return from here on must call
    // detach first.
    auto hit = character->onHitObject;
    character->onHitObject = [&run, hit](BaseCharacter* c, MapObject* m) {
        // Only the first hit writes the problem text; later ones just raise the count.
        if (++run.hits == 1 && m && c)
            run.problem = "hit by '" + m->gameObject()->name() + "' at " + Where(c->transform()->position()) +
                          " (hazard at " + Where(m->transform()->position()) + ")";
        if (hit) hit(c, m);
    };
    auto arrived = loader->endArea->onCharacterIn;
    loader->endArea->onCharacterIn = [&run, arrived](BaseCharacter* c) {
        run.finished = true;
        if (arrived) arrived(c);
    };
    // Once the run is over, however it ends, a hazard reaching the idle character is no hit of it.
    const auto detach = [&] {
        // The loader may hold another character or no end area by now, so both are checked before
        // the old handlers go back.
        if (loader->MainCharacter.get() == character) character->onHitObject = hit;
        if (loader->endArea) loader->endArea->onCharacterIn = arrived;
    };

    if (bonus)
        broker->PlayMapBonusMode();
    else
        broker->PlayMap();
    eng::PlayerLoop::RunFrame(kFrame);

    // Nothing may sweep over the start point while the player stands there.
    {
        HazardForecast around;
        // 60 steps of 0.1 look 6 seconds ahead. A hazard fails the map if it comes within 0.6 of
        // the start point, the body radius plus 0.2.
        around.Capture(loader->mapObject.get(), 0.1f, 60);
        const Vector2 start = HazardForecast::Flat(loader->startPoint->transform()->position());
        for (int k = 0; k <= around.steps(); ++k)
            if (around.Clearance(start, k) < kCharacterRadius + 0.2f) {
                run.problem = "a hazard reaches the start point";
                detach();
                return run;
            }
    }

    eng::GameObject* pilotObject = eng::GameObject::Create("Autopilot");
    pilotObject->AddComponent<Autopilot>();
    const double t0 = eng::Time::time;
    // Ends at arrival, at the first hit or when the game time is used up, whichever comes first.
    while (!run.finished && run.hits == 0 && eng::Time::time - t0 < maxSeconds) {
        TimedFrame(frames);
        // In bonus play the last diamond ends the run as a win before the end area.
        if (bonus && loader->IsEnding() && loader->DiamondCount == 0 && run.hits == 0) run.finished = true;
    }
    run.seconds = eng::Time::time - t0;
    // Read before the settling frames below, while the broker still holds the count of this run.
    run.diamonds = broker->CollectedDiamond;
    detach();
    eng::Object::Destroy(pilotObject);
    // The axes keep the last value the pilot set, so without this the character would walk on
    // after the pilot is gone.
    eng::Input::SetVirtualAxis("Horizontal", 0.0f);
    eng::Input::SetVirtualAxis("Vertical", 0.0f);
    if (!run.finished && run.hits == 0) {
        run.problem = "did not reach the end area in time";
        if (MainCharacter* c = loader->MainCharacter.get()) run.problem += ", stopped at " + Where(c->transform()->position());
    }
    // Runs after detach, so what happens on the end screens no longer changes the result.
    Frames(kSettleSeconds);
    return run;
}

// Returns 0 when every run passes and 1 otherwise, also when the game can't boot or no map is
// selected. Each map is played in both modes with each seed, so 5 maps and 3 seeds make 30 runs.
int MapChecker::CheckAll(std::ostream& out, const std::vector<uint32_t>& seeds, const std::vector<int>& only) {
    if (!Boot()) {
        out << "map check: the game did not boot to its main scene\n";
        return 1;
    }
    if (eng::ContentErrors::Count() > 0) {
        out << "map check: content error while booting: " << eng::ContentErrors::First() << "\n";
        return 1;
    }
    std::vector<int> ids;
    // An empty filter selects every configured map.
    for (const MapConfig& m : GameConfig::Ins()->mapConfigs)
        if (only.empty() || std::find(only.begin(), only.end(), m.id) != only.end()) ids.push_back(m.id);
    if (ids.empty()) {
        out << "map check: the game configuration lists no maps\n";
        return 1;
    }
    out << std::left << std::setw(20) << "map" << std::setw(7) << "mode" << std::setw(6) << "seed" << std::setw(8)
        << "result" << std::right << std::setw(9) << "seconds" << std::setw(10) << "diamonds" << std::setw(6) << "hits"
        << "\n";
    const double maxSeconds = eng::Application::options().GetDouble("max-seconds", 240);
    // A course the bot runs through faster than this gives a player too little to do. Bonus play
    // may end sooner, at its last diamond.
    const double minSeconds = eng::Application::options().GetDouble("min-seconds", 0);
    int failed = 0;
    for (int id : ids)
        for (bool bonus : {false, true})
            for (uint32_t seed : seeds) {
                // The error count keeps growing over the whole check, so it is noted before each
                // run to tell new errors from earlier ones.
                const size_t errorsBefore = eng::ContentErrors::Count();
                Run r = Play(id, bonus, seed, maxSeconds);
                // Bad content the game carried on from fails the run too.
                if (eng::ContentErrors::Count() > errorsBefore && r.problem.empty())
                    r.problem = "content error: " + eng::ContentErrors::First();
                // With the default minimum of 0 this never applies.
                if (!bonus && r.finished && r.problem.empty() && r.seconds < minSeconds) {
                    std::ostringstream why;
                    why << "finished in under " << minSeconds << " s";
                    r.problem = why.str();
                }
                // Arrival alone isn't enough: a hit or a problem noted on the way fails the run as
                // well.
                const bool ok = r.finished && r.hits == 0 && r.problem.empty();
                if (!ok) ++failed;
                out << std::left << std::setw(20) << (r.map.empty() ? std::to_string(id) : r.map) << std::setw(7)
                    << (bonus ? "bonus" : "normal") << std::setw(6) << seed << std::setw(8) << (ok ? "ok" : "FAIL")
                    << std::right << std::fixed << std::setprecision(1) << std::setw(9) << r.seconds << std::setw(10)
                    << r.diamonds << std::setw(6) << r.hits;
                if (!r.problem.empty()) out << "  " << r.problem;
                // Flushed after each row, so progress can be followed and finished rows survive a
                // crash in a later run.
                out << "\n" << std::flush;
            }
    out << (failed ? std::to_string(failed) + " run(s) failed\n" : "all maps pass\n");
    return failed ? 1 : 0;
}

// Returns an exit code after a map check and -1 when none was asked for, also with autoplay, which
// only installs a hook and lets the game go on.
int MapChecker::HandleLaunchOptions() {
    const eng::LaunchOptions& opts = eng::Application::options();
    if (opts.Has("check-maps")) {
        // The command line was checked at start, and --maps holds map ids by now.
        const std::vector<uint32_t> seeds = opts.seeds({1, 2, 3});
        std::vector<int> only;
        for (const std::string& id : opts.List("maps")) only.push_back(std::stoi(id));
        const int code = CheckAll(std::cout, seeds, only);
        // Tear the scenes down while the audio and the other systems still stand, as a normal
        // quit does; left to the static destructors they outlive the audio system and crash.
        eng::SceneManager::Reset();
        return code;
    }
    if (opts.Has("autoplay")) {
        // Runs at each load of the main scene, so a reload gets new pilots. The hook stays in
        // place for the rest of the process.
        eng::SceneManager::sceneLoaded += [](eng::Scene* s, eng::LoadSceneMode) {
            if (s->name() != "Main") return;
            eng::GameObject* pilot = eng::GameObject::Create("Autopilot");
            pilot->AddComponent<Autopilot>();
            pilot->AddComponent<MenuPilot>();
        };
    }
    return -1;
}
