/*
 * Fans game events out to GameAnalytics, FBManager, FirebaseManager and AppsFlyerTracking.
 * GameAnalytics is called directly, while the other three are looked up on each call and skipped
 * when absent. Level, ad and currency methods shape an event for each service; the simpler ones
 * build a name and go through the sendTracking overloads. Separately, AddScheduledTracking fills a
 * queue that FixedUpdate empties from the front, at most one event per call.
 */
#include "framework/services/TrackingManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/sdk/FirebaseAnalytics.h"
#include "framework/services/AppsFlyerTracking.h"
#include "framework/services/FBManager.h"
#include "framework/services/FirebaseManager.h"

using eng::GameAnalytics;
using eng::GAProgressionStatus;

namespace {

// Start, complete and fail events share this text, so they refer to the same progression: level 7
// is "level_7" in all of them.
std::string LevelName(int level) { return "level_" + std::to_string(level); }

// Looked up at each use instead of being cached, so a service that appears or goes away later is
// handled; callers test the result for null.
template <class T>
T* Service() {
    return T::Ins();
}

}  // namespace

std::string TrackingManager::Normalise(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), ' ', '_');
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which a signed char can hold for non-ASCII text.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void TrackingManager::InitTracking() {
    // GameAnalytics has to be initialised before the progression event that follows. Firebase is
    // not started here; it has its own asynchronous path.
    GameAnalytics::Initialize();
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Start, "game");
    if (auto* fb = Service<FBManager>()) fb->Init();
    if (auto* af = Service<AppsFlyerTracking>()) af->InitSDK();
}

// FirebaseManager calls this from its startup coroutine once the dependency check has passed, so
// the analytics settings are not touched before then.
void TrackingManager::InitializeFirebase() {
    eng::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    eng::FirebaseAnalytics::SetUserProperty("store", "gplay");
    eng::FirebaseAnalytics::SetSessionTimeoutDuration(30 * 60);
}

void TrackingManager::AddScheduledTracking(TrackingEvent e) { scheduledTracking.push_back(std::move(e)); }

// Levels ---------------------------------------------------------------------------------

void TrackingManager::sendTrackingLevelStart(int level) {
    // The services know the same moment by different names: FBManager gets "Level Start", while
    // Firebase gets its own level-start event with the character fixed to "main".
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Start, LevelName(level));
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent("Level Start", {{"level", level}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseLevelStart("main", level);
}

void TrackingManager::sendTrackingLevelComplete(int level) {
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, LevelName(level));
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent("fb_mobile_level_achieved", {{"fb_level", level}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseLevelComplete("main", level);
}

void TrackingManager::sendTrackingLevelComplete(int level, int stars) {
    // The stars reach GameAnalytics alone, as the score; the other two services receive the same
    // event as from the overload without stars.
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, LevelName(level), "", "", stars);
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent("fb_mobile_level_achieved", {{"fb_level", level}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseLevelComplete("main", level);
}

void TrackingManager::sendTrackingLevelComplete(int level, const std::string& contentId) {
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, LevelName(level));
    // Only FBManager receives contentId, next to the level.
    if (auto* fb = Service<FBManager>())
        fb->LogAppEvent("fb_mobile_level_achieved", {{"fb_level", level}, {"fb_content_id", contentId}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseLevelComplete("main", level);
}

void TrackingManager::sendTrackingLevelFailed(int level) {
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Fail, LevelName(level));
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent("Level Fail", {{"level", level}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseLevelFail("main", level);
}

// Ads ------------------------------------------------------------------------------------

void TrackingManager::sendTrackingAdsInter() {
    // The SDK and placement come from members, not arguments, so both must already describe this
    // ad when the method is called. The two rewarded methods depend on them in the same way.
    GameAnalytics::NewAdEvent(eng::GAAdAction::Show, eng::GAAdType::Interstitial, m_currentAdSdk, m_currentAdPlacement);
    if (auto* fb = Service<FBManager>())
        fb->LogAppEvent("ad_shown_interstitial", {{"ad_sdk", m_currentAdSdk}, {"placement", m_currentAdPlacement}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseInter(m_currentAdSdk, m_currentAdPlacement);
    if (auto* af = Service<AppsFlyerTracking>()) af->trackAdView("interstitial");
}

void TrackingManager::sendTrackingAdsRewardedShown() {
    GameAnalytics::NewAdEvent(eng::GAAdAction::Show, eng::GAAdType::RewardedVideo, m_currentAdSdk, m_currentAdPlacement);
    if (auto* fb = Service<FBManager>())
        fb->LogAppEvent("rewarded_shown", {{"ad_sdk", m_currentAdSdk}, {"placement", m_currentAdPlacement}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseRewardedShown(m_currentAdSdk, m_currentAdPlacement);
    if (auto* af = Service<AppsFlyerTracking>()) af->trackAdView("rewarded");
}

void TrackingManager::sendTrackingAdsRewarded() {
    // Reports the reward, not the showing. AppsFlyer is left out because
    // sendTrackingAdsRewardedShown already reports the view.
    GameAnalytics::NewAdEvent(eng::GAAdAction::RewardReceived, eng::GAAdType::RewardedVideo, m_currentAdSdk,
                              m_currentAdPlacement);
    if (auto* fb = Service<FBManager>())
        fb->LogAppEvent("rewarded_reward", {{"ad_sdk", m_currentAdSdk}, {"placement", m_currentAdPlacement}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseRewarded(m_currentAdSdk, m_currentAdPlacement);
}

void TrackingManager::sendTrackingAdsBanner() {
    // Banner and native ads take the generic route, so their events carry no SDK or placement,
    // only the value 1.
    sendTracking("banner_shown", 1);
    if (auto* af = Service<AppsFlyerTracking>()) af->trackAdView("banner");
}

void TrackingManager::sendTrackingAdsNative() {
    sendTracking("native_shown", 1);
    if (auto* af = Service<AppsFlyerTracking>()) af->trackAdView("native");
}

// The four no-fill events count ads that were not shown, so none of them reports an ad view to
// AppsFlyer.
void TrackingManager::sendTrackingAdsInterNoFill() { sendTracking("interstitial_no_fill", 1); }
void TrackingManager::sendTrackingAdsRewardedNoFill() { sendTracking("rewarded_no_fill", 1); }
void TrackingManager::sendTrackingAdsBannerNoFill() { sendTracking("banner_no_fill", 1); }
void TrackingManager::sendTrackingAdsNativeNoFill() { sendTracking("native_no_fill", 1); }

// Currencies -----------------------------------------------------------------------------

void TrackingManager::sendTrackingCurrencyEarn(const std::string& currency, float amount, const std::string& itemType,
                                               const std::string& itemId) {
    // Item type and id go to GameAnalytics only; the other services get just the currency and the
    // amount.
    GameAnalytics::NewResourceEvent(eng::GAResourceFlowType::Source, currency, amount, itemType, itemId);
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent("Currency Earned", {{"name", currency}, {"value", amount}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseCurrencyEarn(currency, amount);
}

void TrackingManager::sendTrackingCurrencySpent(const std::string& currency, float amount, const std::string& itemType,
                                                const std::string& itemId) {
    GameAnalytics::NewResourceEvent(eng::GAResourceFlowType::Sink, currency, amount, itemType, itemId);
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent("Currency Spent", {{"name", currency}, {"value", amount}});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseCurrencySpent(currency, amount);
}

void TrackingManager::sendTrackingEarnGem(int value) {
    // Sent to Firebase alone. A float holds whole numbers exactly up to 16,777,216, and larger
    // values may be rounded.
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebaseCurrencyEarn("Gem", static_cast<float>(value));
}

void TrackingManager::sendTrackingSpendGem(const std::string& itemName, int value) {
    using FA = eng::FirebaseAnalytics;
    // Spelling out the vector type selects the overload that sends the parameters as given; the
    // list overload would add session_id.
    if (auto* fm = Service<FirebaseManager>())
        fm->sendTrackingFirebase(FA::EventSpendVirtualCurrency,
                                 std::vector<eng::Parameter>{{FA::ParameterItemName, itemName},
                                                             {FA::ParameterValue, value},
                                                             {FA::ParameterVirtualCurrencyName, "Gem"}});
}

// Generic --------------------------------------------------------------------------------

void TrackingManager::sendTrackingLevelCompleteTime(int level, int64_t seconds) {
    // Level 3 finished in 95 seconds gives "level_completed_3_time" with the value 95, so each
    // level has an event name of its own.
    sendTracking("level_completed_" + std::to_string(level) + "_time", seconds);
}
void TrackingManager::sendTrackingStageUp(int level, int stage) {
    sendTracking("stage_achieved_" + std::to_string(level) + "_" + std::to_string(stage), 1);
}
void TrackingManager::sendTrackingMapAndRank(const std::string& map, int rank) {
    // The map name is normalised here because GameAnalytics and FBManager get the event name as
    // built, while FirebaseManager normalises it itself. "Ice Cave" with rank 2 becomes
    // "map_ice_cave_2".
    sendTracking("map_" + Normalise(map) + "_" + std::to_string(rank), 1);
}
void TrackingManager::sendTrackingMapAndScore(const std::string& map, int score) {
    // Here the score is the event's value, whereas the rank above is part of the name with a value
    // of 1.
    sendTracking("map_" + Normalise(map), score);
}
void TrackingManager::sendTrackingFinalRank(int rank) { sendTracking("rank_" + std::to_string(rank), 1); }
void TrackingManager::sendTrackingFinalScore(int score) { sendTracking("total_score", score); }
void TrackingManager::sendTrackingCompleteTutorial(int tutorialId) {
    sendTracking("tutorial_complete_" + std::to_string(tutorialId), 1);
}

void TrackingManager::sendTrackingGAProgression(GAProgressionStatus status, const std::string& value) {
    // Goes to GameAnalytics only, with the caller's text used as it stands.
    GameAnalytics::NewProgressionEvent(status, value);
}
void TrackingManager::sendTrackingGAProgression(GAProgressionStatus status, const std::string& value, int score) {
    GameAnalytics::NewProgressionEvent(status, value, "", "", score);
}

void TrackingManager::sendTrackingFirebase(const std::string& name) {
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebase(Normalise(name));
}

void TrackingManager::sendTracking(const std::string& name) {
    // The name is passed on unchanged; only the Firebase path lowers its case and replaces spaces,
    // so one event may be spelled differently across services.
    GameAnalytics::NewDesignEvent(name);
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent(name, FBManager::Parameters{});
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebase(name);
}

void TrackingManager::sendTracking(const std::string& name, int value) {
    // GameAnalytics takes the value as a float, while the other two services are handed the int
    // itself.
    GameAnalytics::NewDesignEvent(name, static_cast<float>(value));
    if (auto* fb = Service<FBManager>()) fb->LogAppEvent(name, value);
    if (auto* fm = Service<FirebaseManager>()) fm->sendTrackingFirebase(name, value);
}

void TrackingManager::sendTracking(const std::string& name, int64_t value) {
    // Only the low 32 bits are kept, so values must fit an int32_t: 95 passes unchanged, but
    // 4,294,967,301 arrives as 5. The cast to int also selects the overload above instead of
    // calling this one again.
    sendTracking(name, static_cast<int>(static_cast<int32_t>(value)));
}

void TrackingManager::sendTracking(const std::string& name, const std::string& value) {
    // The text becomes part of the name rather than a parameter: "mode" with "hard" is counted as
    // "mode_hard" with the value 1.
    sendTracking(name + "_" + value, 1);
}

bool TrackingManager::TrackByName(const std::string& operation) {
    using Op = void (TrackingManager::*)();
    // The table is built on the first call and matches names exactly, including case. It can hold
    // only methods without arguments or overloads that fit Op, and a new one is reachable by name
    // only after it is added here.
    static const std::map<std::string, Op> ops{
        {"sendTrackingAdsInter", &TrackingManager::sendTrackingAdsInter},
        {"sendTrackingAdsRewardedShown", &TrackingManager::sendTrackingAdsRewardedShown},
        {"sendTrackingAdsRewarded", &TrackingManager::sendTrackingAdsRewarded},
        {"sendTrackingAdsBanner", &TrackingManager::sendTrackingAdsBanner},
        {"sendTrackingAdsNative", &TrackingManager::sendTrackingAdsNative},
        {"sendTrackingAdsInterNoFill", &TrackingManager::sendTrackingAdsInterNoFill},
        {"sendTrackingAdsRewardedNoFill", &TrackingManager::sendTrackingAdsRewardedNoFill},
        {"sendTrackingAdsBannerNoFill", &TrackingManager::sendTrackingAdsBannerNoFill},
        {"sendTrackingAdsNativeNoFill", &TrackingManager::sendTrackingAdsNativeNoFill},
    };
    auto it = ops.find(operation);
    if (it == ops.end()) {
        eng::Debug::LogWarning("Tracking: no operation named " + operation);
        return false;
    }
    (this->*(it->second))();
    return true;
}

// Scheduled delivery ---------------------------------------------------------------------

void TrackingManager::FixedUpdate() { DeliverScheduled(); }

void TrackingManager::DeliverScheduled() {
    // Handles the front event only. A case that ends in break removes it below, while a return
    // leaves it in place for the next FixedUpdate.
    if (scheduledTracking.empty()) return;
    // This refers into the queue itself, so it must not be used after pop_front.
    TrackingEvent& head = scheduledTracking.front();
    switch (head.trackingType) {
        case TRACKING_TYPE::FIREBASE: {
            FirebaseManager* fm = Service<FirebaseManager>();
            // While Firebase is unavailable its event stays at the front and holds back everything
            // behind it, whatever the type. That keeps the order of the queue, at the price of
            // delaying the other services' events.
            if (!fm || !fm->IsAvailable()) return;  // waits for the services
            // The value is a string, so this selects the text overload: "12" is sent as text, not
            // as a number.
            fm->sendTrackingFirebase(head.eventName, head.eventValue);
            break;
        }
        case TRACKING_TYPE::GAMEANALYTICS: {
            // Delivered (or rejected with a log line by the SDK), never left blocking the queue.
            char* end = nullptr;
            // `end` stays null for an empty value, which then goes out as an event without a
            // number. "12.5" is read up to its terminator and sent with the value; "12abc" stops
            // at the 'a' and is sent without one.
            const float v = head.eventValue.empty() ? 0.0f : std::strtof(head.eventValue.c_str(), &end);
            if (end && *end == '\0')
                GameAnalytics::NewDesignEvent(head.eventName, v);
            else
                GameAnalytics::NewDesignEvent(head.eventName);
            break;
        }
        case TRACKING_TYPE::FACEBOOK_CUSTOM:
            // With no FBManager the event is dropped, since the break below still leads to its
            // removal; unlike the Firebase case, this one does not wait.
            if (auto* fb = Service<FBManager>()) {
                FBManager::Parameters p;
                if (!head.eventValue.empty()) p["value"] = head.eventValue;
                fb->LogAppEvent(head.eventName, p);  // held by the manager until the SDK is ready
            }
            break;
        // Removing the event matters here: left at the front, a type that no service takes would
        // block the queue for good.
        case TRACKING_TYPE::NORMAL:
            eng::Debug::LogWarning("Tracking: dropped scheduled event " + head.eventName +
                                   ": events of type NORMAL have no service");
            break;
    }
    scheduledTracking.pop_front();
}

void TrackingManager::OnApplicationQuit() {
    // Sent directly instead of being queued, because the queue moves only with further FixedUpdate
    // calls. Events still waiting in it are not delivered here.
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, "Game End");
}
