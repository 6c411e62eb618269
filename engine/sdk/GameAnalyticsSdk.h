#pragma once
#include <optional>
#include <string>

namespace eng {

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class GAResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };
enum class GAAdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class GAAdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };

// Stand-in of the GameAnalytics SDK: the real call shapes, the service's own validation,
// and every accepted event recorded in the "gameanalytics" outbox. Events before
// Initialize, and events that fail validation, are rejected with a log line.
class GameAnalytics {
public:
    // Game key: 32 hex digits; secret key: 40 hex digits. Neither is ever logged.
    static bool Initialize(const std::string& gameKey, const std::string& secretKey);
    // Initialises with the keys of the services settings.
    static bool Initialize();
    static bool IsInitialized();

    // "p1", "p1:p2" or "p1:p2:p3" in the service's terms; each returns whether it was accepted.
    static bool NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = "", const std::string& progression03 = "");
    static bool NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03, int score);
    static bool NewDesignEvent(const std::string& eventName);
    static bool NewDesignEvent(const std::string& eventName, float eventValue);
    static bool NewResourceEvent(GAResourceFlowType flowType, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    static bool NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                           const std::string& adPlacement);

    // Validation alone: empty when valid, otherwise the reason.
    static std::string ValidateEventPart(const std::string& part);
    static std::string ValidateDesignEventId(const std::string& eventId);

    static void Reset();

private:
    static bool Progression(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                            const std::string& p3, std::optional<int> score);
    static bool Design(const std::string& eventId, std::optional<float> value);
};

const char* ToString(GAProgressionStatus s);
const char* ToString(GAResourceFlowType f);
const char* ToString(GAAdAction a);
const char* ToString(GAAdType t);

}  // namespace eng
