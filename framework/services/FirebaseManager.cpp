/*
 * Brings up the Firebase services, wires push messaging to handlers and forwards analytics events.
 * InitializeFirebase checks the SDK's dependencies asynchronously, and its answer starts a
 * coroutine that configures analytics, then remote config, then messaging. The event senders share
 * one path: they build parameters and hand them to Log, which tests IsAvailable, so an event sent
 * while that is false is lost rather than queued. OnDestroy detaches the message handlers that
 * InitializeMessaging attached.
 */
#include "framework/services/FirebaseManager.h"

#include "engine/platform/DeviceIdentity.h"
#include "framework/services/AppsFlyerTracking.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/services/TrackingManager.h"

using eng::Debug;
using FA = eng::FirebaseAnalytics;

// The answer comes back later on the main thread, when this component may already be gone, so the
// captured reference is tested before the status is stored.
void FirebaseManager::InitializeFirebase() {
    eng::Ref<FirebaseManager> self(this);
    eng::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self](eng::SdkTask<eng::DependencyStatus> task) {
            FirebaseManager* me = self.get();
            if (!me) return;
            me->firebase_dependencyStatus = task.Result();
            // The coroutine is started only on an active, enabled component; otherwise the status
            // is kept but the services are not started from here.
            if (me->isActiveAndEnabled()) me->StartCoroutine(me->InitFirebaseServices());
        });
}

eng::Routine FirebaseManager::InitFirebaseServices() {
    co_await eng::WaitForEndOfFrame{};
    // A failed check ends the coroutine here, before hasInitFireBase is set and before remote
    // config or messaging is touched.
    if (!IsAvailable()) {
        Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                        eng::ToString(firebase_dependencyStatus));
        co_return;
    }
    hasInitFireBase = true;
    if (auto* t = TrackingManager::Ins()) t->InitializeFirebase();
    // The defaults are handed over before the fetch is requested. The task that FetchDataAsync
    // returns can be ignored, because that method attaches its own continuation.
    if (auto* rc = RemoteConfigManager::Ins()) {
        rc->InitializeFirebase();
        rc->FetchDataAsync();
    }
    InitializeMessaging();
}

void FirebaseManager::InitializeMessaging() {
    // The flag keeps a second call from adding both handlers again, which would process each
    // message twice. The topic subscription and the permission request below are outside the guard
    // and run on every call.
    if (!messagingStarted_) {
        messagingStarted_ = true;
        eng::Ref<FirebaseManager> self(this);
        // `this` is the key by which OnDestroy removes the handler, while the captured reference
        // covers an event that arrives when the component is gone.
        eng::FirebaseMessaging::MessageReceived.Add(this, [self](const eng::MessageReceivedEventArgs& a) {
            if (self) self->OnMessageReceived(a);
        });
        eng::FirebaseMessaging::TokenReceived.Add(this, [self](const eng::TokenReceivedEventArgs& a) {
            if (self) self->OnTokenReceived(a);
        });
        eng::FirebaseMessaging::Register();
    }
    eng::FirebaseMessaging::SubscribeAsync(topic).ContinueWithOnMainThread(
        [](eng::SdkTask<> task) { LogTaskCompletion(task, "SubscribeAsync"); });
    Debug::Log("Firebase Messaging Initialized");
    eng::FirebaseMessaging::RequestPermissionAsync().ContinueWithOnMainThread(
        [](eng::SdkTask<> task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
}

void FirebaseManager::OnTokenReceived(const eng::TokenReceivedEventArgs& args) {
    // The token is a credential: only its start and length go to the log.
    Debug::Log("Received Registration Token: " + eng::FirebaseMessaging::Redact(args.Token));
    // AppsFlyerTracking needs the whole token, unlike the log. Without that singleton the token
    // goes nowhere else from here.
    if (auto* af = AppsFlyerTracking::Ins()) af->UninstallListener(args.Token);
}

// Messages are only logged, with empty parts skipped. Title and body are read only when
// HasNotification is set, so a message with data alone prints its sender, link and key-value
// pairs.
void FirebaseManager::OnMessageReceived(const eng::MessageReceivedEventArgs& args) {
    Debug::Log("Received a new message");
    const eng::FirebaseMessage& m = args.Message;
    if (m.HasNotification) {
        if (!m.Notification.Title.empty()) Debug::Log("title: " + m.Notification.Title);
        if (!m.Notification.Body.empty()) Debug::Log("body: " + m.Notification.Body);
    }
    if (!m.From.empty()) Debug::Log("from: " + m.From);
    if (!m.Link.empty()) Debug::Log("link: " + m.Link);
    if (!m.Data.empty()) {
        Debug::Log("data:");
        for (const auto& [k, v] : m.Data) Debug::Log("  " + k + ": " + v);
    }
}

void FirebaseManager::Log(const std::string& name, const std::vector<eng::Parameter>& parameters) {
    if (!IsAvailable()) return;  // dropped, not kept
    // Normalising here covers every sender in this class: "Level Start" goes out as "level_start".
    // A name that a caller has already normalised passes through unchanged.
    FA::LogEvent(TrackingManager::Normalise(name), parameters);
}

void FirebaseManager::sendTrackingFirebase(const std::string& name) { Log(name, {}); }
void FirebaseManager::sendTrackingFirebase(const std::string& name, int value) { Log(name, {{"value", value}}); }
void FirebaseManager::sendTrackingFirebase(const std::string& name, const std::string& value) {
    Log(name, {{"value", value}});
}
void FirebaseManager::sendTrackingFirebase(const std::string& name, std::list<eng::Parameter> parameters) {
    // Log would drop the event anyway; testing first avoids fetching the device identifier for
    // nothing.
    if (!IsAvailable()) return;
    // Only the list overload adds this parameter; the vector overload sends exactly what it is
    // given. The list is taken by value, so the caller's own list does not grow.
    parameters.emplace_back("session_id", eng::DeviceIdentity::deviceUniqueIdentifier());
    Log(name, std::vector<eng::Parameter>(parameters.begin(), parameters.end()));
}
void FirebaseManager::sendTrackingFirebase(const std::string& name, const std::vector<eng::Parameter>& parameters) {
    Log(name, parameters);
}

void FirebaseManager::sendTrackingFirebaseLevelStart(const std::string& character, int level) {
    Log(FA::EventLevelStart, {{FA::ParameterCharacter, character}, {FA::ParameterLevel, level}});
}
// Completion is sent as EventLevelUp and failure, below, as EventLevelEnd, so reports must be read
// with that mapping in mind.
void FirebaseManager::sendTrackingFirebaseLevelComplete(const std::string& character, int level) {
    Log(FA::EventLevelUp, {{FA::ParameterCharacter, character}, {FA::ParameterLevel, level}});
}
void FirebaseManager::sendTrackingFirebaseLevelFail(const std::string& character, int level) {
    Log(FA::EventLevelEnd, {{FA::ParameterCharacter, character}, {FA::ParameterLevel, level}});
}
void FirebaseManager::sendTrackingFirebaseCurrencyEarn(const std::string& virtualCurrencyName, float value) {
    Log(FA::EventEarnVirtualCurrency,
        {{FA::ParameterValue, static_cast<double>(value)}, {FA::ParameterVirtualCurrencyName, virtualCurrencyName}});
}
void FirebaseManager::sendTrackingFirebaseCurrencySpent(const std::string& virtualCurrencyName, float value) {
    Log(FA::EventSpendVirtualCurrency,
        {{FA::ParameterValue, static_cast<double>(value)}, {FA::ParameterVirtualCurrencyName, virtualCurrencyName}});
}
void FirebaseManager::sendTrackingFirebaseInter(const std::string& adSdk, const std::string& placement) {
    Log("ad_shown_interstitial", {{"ad_sdk", adSdk}, {"placement", placement}});
}
void FirebaseManager::sendTrackingFirebaseRewardedShown(const std::string& adSdk, const std::string& placement) {
    Log("rewarded_shown", {{"ad_sdk", adSdk}, {"placement", placement}});
}
void FirebaseManager::sendTrackingFirebaseRewarded(const std::string& adSdk, const std::string& placement) {
    Log("rewarded_reward", {{"ad_sdk", adSdk}, {"placement", placement}});
}

void FirebaseManager::OnDestroy() {
    // The events are static and outlive this component, so both handlers have to be taken off
    // before the base class finishes the teardown.
    eng::FirebaseMessaging::MessageReceived.Remove(this);
    eng::FirebaseMessaging::TokenReceived.Remove(this);
    SingletonMono<FirebaseManager>::OnDestroy();
}
