/*
 * Declares the reporting interface together with the state behind it. Most operations send at
 * once, on the caller's thread of control; only events passed to AddScheduledTracking are stored
 * and delivered later from FixedUpdate. The ad SDK and placement are kept as members because the
 * ad operations take no arguments, which is also what lets TrackByName call them through one type
 * of member pointer.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/sdk/GameAnalyticsSdk.h"
#include "framework/foundation/SingletonMono.h"
#include "framework/services/TrackingEvent.h"

// The one place the game reports what happens: each operation turns a game fact into
// events for GameAnalytics, Facebook app events, Firebase Analytics and AppsFlyer.
class TrackingManager : public SingletonMono<TrackingManager> {
public:
    // New events enter at the back and are sent from the front; an event that waits for Firebase
    // blocks those behind it.
    std::deque<TrackingEvent> scheduledTracking;
    // Describes the ad being reported, together with the placement below; both start empty and
    // keep their values until set again.
    std::string m_currentAdSdk;
    std::string m_currentAdPlacement;

    const std::string& CurrentAdSdk() const { return m_currentAdSdk; }
    void SetCurrentAdSdk(const std::string& v) { m_currentAdSdk = v; }
    const std::string& CurrentAdPlacement() const { return m_currentAdPlacement; }
    void SetCurrentAdPlacement(const std::string& v) { m_currentAdPlacement = v; }

    // Starts GameAnalytics, Facebook and AppsFlyer; the Firebase settings are applied separately
    // by InitializeFirebase.
    void InitTracking();
    void InitializeFirebase();
    void AddScheduledTracking(TrackingEvent e);

    void sendTrackingLevelStart(int level);
    void sendTrackingLevelComplete(int level);
    // An int as second argument means stars and a string means a content id, so the argument's
    // type alone decides which service gets the extra detail.
    void sendTrackingLevelComplete(int level, int stars);
    void sendTrackingLevelComplete(int level, const std::string& contentId);
    void sendTrackingLevelFailed(int level);

    void sendTrackingAdsInter();
    void sendTrackingAdsRewardedShown();
    void sendTrackingAdsRewarded();
    void sendTrackingAdsBanner();
    void sendTrackingAdsNative();
    void sendTrackingAdsInterNoFill();
    void sendTrackingAdsRewardedNoFill();
    void sendTrackingAdsBannerNoFill();
    void sendTrackingAdsNativeNoFill();

    void sendTrackingCurrencyEarn(const std::string& currency, float amount, const std::string& itemType,
                                  const std::string& itemId);
    void sendTrackingCurrencySpent(const std::string& currency, float amount, const std::string& itemType,
                                   const std::string& itemId);
    void sendTrackingEarnGem(int value);
    void sendTrackingSpendGem(const std::string& itemName, int value);

    void sendTrackingLevelCompleteTime(int level, int64_t seconds);
    void sendTrackingStageUp(int level, int stage);
    void sendTrackingMapAndRank(const std::string& map, int rank);
    void sendTrackingMapAndScore(const std::string& map, int score);
    void sendTrackingFinalRank(int rank);
    void sendTrackingFinalScore(int score);
    void sendTrackingCompleteTutorial(int tutorialId);
    void sendTrackingGAProgression(eng::GAProgressionStatus status, const std::string& value);
    void sendTrackingGAProgression(eng::GAProgressionStatus status, const std::string& value, int score);
    void sendTrackingFirebase(const std::string& name);

    void sendTracking(const std::string& name);
    void sendTracking(const std::string& name, int value);
    // Narrows the value to 32 bits before sending.
    void sendTracking(const std::string& name, int64_t value);
    // Makes the value part of the event name, so a value with many different texts creates as many
    // different events.
    void sendTracking(const std::string& name, const std::string& value);

    // Runs an operation without arguments by its name ("sendTrackingAdsInter"): the ad
    // operations, for callers that reach tracking through a hook. False (and a log line)
    // for any other name.
    bool TrackByName(const std::string& operation);

    // Spaces become "_", then lower case.
    static std::string Normalise(const std::string& name);

    void FixedUpdate() override;
    void OnApplicationQuit() override;

private:
    // Sends at most one queued event per call, so a long queue is spread over many steps.
    void DeliverScheduled();
};
