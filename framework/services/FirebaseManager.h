/*
 * Declares the component that owns the Firebase start-up state and the typed event methods. The
 * stored dependency status is the switch for everything: it decides whether the services start and
 * whether an event is sent. LogTaskCompletion() is the shared end of the messaging tasks and turns
 * their outcome into log lines.
 */
#pragma once
#include <list>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/sdk/FirebaseAnalytics.h"
#include "engine/sdk/FirebaseApp.h"
#include "engine/sdk/FirebaseMessaging.h"
#include "engine/sdk/SdkTask.h"
#include "framework/foundation/SingletonMono.h"

// Brings up the online services once at start (dependency check, then analytics, remote
// configuration and push messaging) and sends the Firebase Analytics events, which are
// dropped unless the services are available.
class FirebaseManager : public SingletonMono<FirebaseManager> {
public:
    // Starts as unavailable, so events raised before the dependency check has finished are
    // dropped.
    eng::DependencyStatus firebase_dependencyStatus = eng::DependencyStatus::UnavailableOther;
    // Set after the dependency check has passed and just before the services are started, so it
    // turns true later than IsAvailable().
    bool hasInitFireBase = false;
    // Read when InitializeMessaging() subscribes; a change after that has no effect until it runs
    // again.
    std::string topic = "Generic";

    bool IsAvailable() const { return firebase_dependencyStatus == eng::DependencyStatus::Available; }

    void InitializeFirebase();
    eng::Routine InitFirebaseServices();
    void InitializeMessaging();

    // Logs how a task ended; true only when it completed.
    template <class T>
    static bool LogTaskCompletion(const eng::SdkTask<T>& task, const std::string& operation) {
        // Cancellation and failure are tested before completion, so a task that ended badly is not
        // reported as completed even if IsCompleted() holds for it too.
        if (task.IsCanceled()) {
            eng::Debug::Log(operation + " canceled.");
            return false;
        }
        if (task.IsFaulted()) {
            eng::Debug::Log(operation + " encounted an error.");
            for (const auto& e : task.Errors()) {
                // Only errors that come from the SDK get a prefix: one named Timeout would read
                // "Error.Timeout: " followed by its message.
                const std::string prefix = e.sdkError ? eng::Format("Error.{0}: ", e.errorName) : "";
                eng::Debug::Log(prefix + e.message);
            }
            return false;
        }
        if (task.IsCompleted()) {
            eng::Debug::Log(operation + " completed");
            return true;
        }
        // Reached by a task that has not ended yet; nothing is logged for it.
        return false;
    }

    void OnTokenReceived(const eng::TokenReceivedEventArgs& args);
    void OnMessageReceived(const eng::MessageReceivedEventArgs& args);

    void sendTrackingFirebase(const std::string& name);
    void sendTrackingFirebase(const std::string& name, int value);
    void sendTrackingFirebase(const std::string& name, const std::string& value);
    // A list gets the device's "session_id" appended.
    void sendTrackingFirebase(const std::string& name, std::list<eng::Parameter> parameters);
    // Sends the parameters as given. The container type decides: the same entries in a std::list
    // would also carry the session id.
    void sendTrackingFirebase(const std::string& name, const std::vector<eng::Parameter>& parameters);
    void sendTrackingFirebaseLevelStart(const std::string& character, int level);
    void sendTrackingFirebaseLevelComplete(const std::string& character, int level);
    void sendTrackingFirebaseLevelFail(const std::string& character, int level);
    void sendTrackingFirebaseCurrencyEarn(const std::string& virtualCurrencyName, float value);
    void sendTrackingFirebaseCurrencySpent(const std::string& virtualCurrencyName, float value);
    void sendTrackingFirebaseInter(const std::string& adSdk, const std::string& placement);
    void sendTrackingFirebaseRewardedShown(const std::string& adSdk, const std::string& placement);
    void sendTrackingFirebaseRewarded(const std::string& adSdk, const std::string& placement);

    void OnDestroy() override;

private:
    // The event methods all end here, so the availability test and the name rule hold for each of
    // them.
    void Log(const std::string& name, const std::vector<eng::Parameter>& parameters);
    // Stays true after the first InitializeMessaging(), which keeps the message handlers from
    // being added again.
    bool messagingStarted_ = false;
};
