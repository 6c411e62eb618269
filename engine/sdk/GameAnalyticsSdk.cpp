/*
 * Checks game analytics events and records the accepted ones in the outbox under the GameAnalytics
 * name. The public event methods build a label for the log, test the initialized flag and then the
 * arguments, and stop at the first failure with a warning and false. What passes is turned into a
 * JSON object and goes through Accept, the one place that writes to the outbox. Initialize has to
 * succeed before events are taken, and that flag is the only state kept here; the permitted
 * currencies and item types are read from the services settings on each call.
 */
#include "engine/sdk/GameAnalyticsSdk.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/sdk/AnalyticsOutbox.h"
#include "engine/sdk/ServicesSettings.h"

namespace eng {

namespace {

// Counted in bytes, so text outside ASCII would use up the limit faster. The rejection messages
// spell out 64 and 5 themselves and have to be changed along with these constants.
constexpr size_t kMaxPartLength = 64;
constexpr size_t kMaxDesignParts = 5;

bool initialized = false;

// The length must match exactly. The characters pass as unsigned char because isxdigit is
// undefined for negative values, which a plain char can hold.
bool IsHex(const std::string& s, size_t length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A colon is left out on purpose of the format: it separates the parts of an event id, so it can't
// also stand inside one.
bool AllowedPartChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')' || c == '!' ||
           c == '?';
}

// Starts with one empty part and keeps empty ones, so "a::b" gives "a", "", "b" and "" gives a
// single empty part. The validation relies on this to notice a missing part.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Returns false so that a caller can log and leave in one return statement; Accept returns true
// for the same reason.
bool RejectEvent(const std::string& what, const std::string& reason) {
    Debug::LogWarning("GameAnalytics: rejected " + what + ": " + reason);
    return false;
}

bool Accept(const std::string& kind, nlohmann::json fields) {
    AnalyticsOutbox::Record(AnalyticsOutbox::GameAnalytics, kind, std::move(fields));
    return true;
}

// An empty list means nothing was configured and lets any value through. Otherwise the match is
// exact, including upper and lower case.
bool InList(const std::vector<std::string>& list, const std::string& v) {
    return list.empty() || std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// These names go into the recorded events, so changing one changes the recorded data. Values
// outside the enum fall to "Undefined".
const char* ToString(GAProgressionStatus s) {
    switch (s) {
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
        default: return "Undefined";
    }
}
const char* ToString(GAResourceFlowType f) {
    switch (f) {
        case GAResourceFlowType::Source: return "Source";
        case GAResourceFlowType::Sink: return "Sink";
        default: return "Undefined";
    }
}
// The enum value is the index into the table, so the names must keep the order of GAAdAction. A
// new action needs its name here and a higher bound than 7, or it prints as "Undefined".
const char* ToString(GAAdAction a) {
    static const char* names[] = {"Undefined", "Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded"};
    const int i = static_cast<int>(a);
    return i >= 0 && i < 7 ? names[i] : "Undefined";
}
const char* ToString(GAAdType t) {
    static const char* names[] = {"Undefined", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 7 ? names[i] : "Undefined";
}

// Returns the reason as text, and an empty string means valid, so callers test the result for
// being non-empty to find a failure.
std::string GameAnalytics::ValidateEventPart(const std::string& part) {
    if (part.empty()) return "an event id part is empty";
    if (part.size() > kMaxPartLength) return "the part \"" + part + "\" is longer than 64 characters";
    for (char c : part)
        if (!AllowedPartChar(c))
            return "the part \"" + part + "\" holds '" + std::string(1, c) +
                   "' (allowed: letters, digits, space and - _ . ( ) ! ?)";
    return {};
}

// "a:b:c:d:e" is the longest form that passes; a sixth part is refused, and empty parts count too.
// After that the first bad part decides the reason, so "level::win" fails on its empty middle.
std::string GameAnalytics::ValidateDesignEventId(const std::string& eventId) {
    const auto parts = Split(eventId, ':');
    if (parts.size() > kMaxDesignParts) return "\"" + eventId + "\" has more than 5 parts";
    for (const auto& p : parts)
        if (auto why = ValidateEventPart(p); !why.empty()) return why;
    return {};
}

// The keys are checked before the flag, so malformed keys return false even when an earlier call
// succeeded, and the SDK then stays initialized. A repeated call with well-formed keys returns
// true and changes nothing. The keys are not stored.
bool GameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    if (!IsHex(gameKey, 32) || !IsHex(secretKey, 40)) {
        Debug::LogError("GameAnalytics: SDK failed initialize: the game key must be 32 and the secret key 40 hex digits");
        return false;
    }
    if (initialized) return true;
    initialized = true;
    Debug::Log("GameAnalytics: initialized");
    return true;
}

bool GameAnalytics::Initialize() {
    const ServicesConfig& c = ServicesSettings::Current();
    return Initialize(c.gameAnalyticsGameKey, c.gameAnalyticsSecretKey);
}

bool GameAnalytics::IsInitialized() { return initialized; }

bool GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                                        const std::string& p3) {
    // No score is different from a score of 0: std::nullopt leaves the field out of the record,
    // while 0 is written.
    return Progression(status, p1, p2, p3, std::nullopt);
}

bool GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                                        const std::string& p3, int score) {
    return Progression(status, p1, p2, p3, score);
}

bool GameAnalytics::Progression(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                                const std::string& p3, std::optional<int> score) {
    const std::string what = "progression event " + p1 + (p2.empty() ? "" : ":" + p2) + (p3.empty() ? "" : ":" + p3);
    if (!initialized) return RejectEvent(what, "the SDK is not initialized");
    if (status == GAProgressionStatus::Undefined) return RejectEvent(what, "the status is undefined");
    // Refuses a gap in the levels. The label skips empty parts, so "world" with an empty second
    // part and "boss" would read "world:boss" in the log and look like two proper levels.
    if (!p3.empty() && p2.empty()) return RejectEvent(what, "progression03 needs progression02");
    // Walks over pointers so that the first part can be told apart by its address: it is required,
    // and an empty one fails validation, while empty second and third parts are skipped.
    for (const std::string* p : {&p1, &p2, &p3}) {
        if (p != &p1 && p->empty()) continue;
        if (auto why = ValidateEventPart(*p); !why.empty()) return RejectEvent(what, why);
    }
    nlohmann::json f{{"status", ToString(status)}, {"progression01", p1}};
    if (!p2.empty()) f["progression02"] = p2;
    if (!p3.empty()) f["progression03"] = p3;
    if (score) f["score"] = *score;
    return Accept("progression", std::move(f));
}

bool GameAnalytics::NewDesignEvent(const std::string& eventName) { return Design(eventName, std::nullopt); }
bool GameAnalytics::NewDesignEvent(const std::string& eventName, float eventValue) { return Design(eventName, eventValue); }

bool GameAnalytics::Design(const std::string& eventId, std::optional<float> value) {
    const std::string what = "design event " + eventId;
    if (!initialized) return RejectEvent(what, "the SDK is not initialized");
    if (auto why = ValidateDesignEventId(eventId); !why.empty()) return RejectEvent(what, why);
    // JSON has no way to write infinity or not-a-number, so such a value would be lost in the
    // record.
    if (value && !std::isfinite(*value)) return RejectEvent(what, "the value is not a finite number");
    nlohmann::json f{{"eventId", eventId}};
    if (value) f["value"] = *value;
    return Accept("design", std::move(f));
}

bool GameAnalytics::NewResourceEvent(GAResourceFlowType flowType, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId) {
    const std::string what = "resource event " + currency;
    if (!initialized) return RejectEvent(what, "the SDK is not initialized");
    if (flowType == GAResourceFlowType::Undefined) return RejectEvent(what, "the flow type is undefined");
    // Stricter than an event part: letters alone, so "gems" passes and "gem_1" does not.
    if (currency.empty() || currency.size() > kMaxPartLength ||
        !std::all_of(currency.begin(), currency.end(), [](unsigned char c) { return std::isalpha(c) != 0; }))
        return RejectEvent(what, "the currency must be 1-64 letters");
    const ServicesConfig& c = ServicesSettings::Current();
    if (!InList(c.gameAnalyticsResourceCurrencies, currency))
        return RejectEvent(what, "the currency is not one of the configured resource currencies");
    // Written as a negated comparison so that not-a-number, which compares false with everything,
    // is refused as well; isfinite then catches infinity.
    if (!(amount > 0.0f) || !std::isfinite(amount)) return RejectEvent(what, "the amount must be above 0");
    if (auto why = ValidateEventPart(itemType); !why.empty()) return RejectEvent(what, "item type: " + why);
    if (!InList(c.gameAnalyticsResourceItemTypes, itemType))
        return RejectEvent(what, "the item type is not one of the configured resource item types");
    if (auto why = ValidateEventPart(itemId); !why.empty()) return RejectEvent(what, "item id: " + why);
    return Accept("resource", {{"flowType", ToString(flowType)},
                               {"currency", currency},
                               {"amount", amount},
                               {"itemType", itemType},
                               {"itemId", itemId}});
}

bool GameAnalytics::NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                               const std::string& adPlacement) {
    const std::string what = std::string("ad event ") + ToString(adAction) + " " + ToString(adType);
    if (!initialized) return RejectEvent(what, "the SDK is not initialized");
    if (adAction == GAAdAction::Undefined) return RejectEvent(what, "the ad action is undefined");
    if (adType == GAAdType::Undefined) return RejectEvent(what, "the ad type is undefined");
    // The SDK name and the placement are checked for length only. They may be empty and may hold
    // characters that an event part may not.
    if (adSdkName.size() > kMaxPartLength) return RejectEvent(what, "the ad SDK name is longer than 64 characters");
    if (adPlacement.size() > kMaxPartLength) return RejectEvent(what, "the placement is longer than 64 characters");
    return Accept("ad", {{"adAction", ToString(adAction)},
                         {"adType", ToString(adType)},
                         {"adSdkName", adSdkName},
                         {"adPlacement", adPlacement}});
}

// Events are rejected again until the next Initialize. Records already handed to the outbox are
// not touched.
void GameAnalytics::Reset() { initialized = false; }

}  // namespace eng
