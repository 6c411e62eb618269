/*
 * Checks analytics events and user properties against fixed limits and writes the accepted ones to
 * the Firebase outbox. The short LogEvent forms all lead to the one taking a vector, which
 * validates, then looks at the collection switch, then builds the JSON record. The switch and the
 * session timeout live in one shared state that lasts until Reset. A false result means either a
 * rejection, which is logged with its reason, or that collection is off, which is silent.
 */
#include "engine/sdk/FirebaseAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Debug.h"
#include "engine/sdk/AnalyticsOutbox.h"

namespace eng {

namespace {

// Lengths are compared with std::string::size, so they count bytes. Some messages below spell out
// 25, 100 and 36 as text; change those together with the constants.
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxStringValue = 100;
constexpr size_t kMaxUserPropertyName = 24;
constexpr size_t kMaxUserPropertyValue = 36;

struct FirebaseAnalyticsState {
    bool collection = true;
    // In seconds, so the default is half an hour. The value is copied into each recorded event.
    double sessionTimeout = 1800.0;
};
FirebaseAnalyticsState& FirebaseAnalyticsShared() {
    static FirebaseAnalyticsState s;
    return s;
}

// Compared exactly and with regard to case: "error" is reserved, while "Error" is not in the set.
const std::set<std::string>& ReservedEvents() {
    static const std::set<std::string> names{
        "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure", "app_background",
        "app_clear_data", "app_exception", "app_remove", "app_store_refund", "app_store_subscription_cancel",
        "app_store_subscription_convert", "app_store_subscription_renew", "app_update", "app_upgrade",
        "dynamic_link_app_open", "dynamic_link_app_update", "dynamic_link_first_open", "error", "first_open",
        "first_visit", "in_app_purchase", "notification_dismiss", "notification_foreground", "notification_open",
        "notification_receive", "os_update", "session_start", "session_start_with_rollout", "user_engagement"};
    return names;
}

const std::set<std::string>& ReservedUserProperties() {
    static const std::set<std::string> names{"first_open_after_install", "first_open_time", "first_visit_time",
                                             "last_deep_link_referrer", "user_id"};
    return names;
}

// Returns an empty string for a good name, otherwise the first reason found. Testing for an empty
// name first is what makes reading name[0] valid. The limit is a parameter because user properties
// allow 24 characters where events and parameters allow 40.
std::string ValidateName(const std::string& what, const std::string& name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength)
        return what + " \"" + name + "\" must be 1-" + std::to_string(maxLength) + " characters";
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return what + " \"" + name + "\" must start with a letter";
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return what + " \"" + name + "\" may hold only letters, digits and underscores";
    // rfind with position 0 can match at the very start alone, so "ga_score" is refused while
    // "my_ga_score" passes.
    for (const char* prefix : {"firebase_", "google_", "ga_"})
        if (name.rfind(prefix, 0) == 0) return what + " \"" + name + "\" uses the reserved prefix \"" + prefix + "\"";
    return {};
}

// Visiting the variant keeps the JSON type: integers stay integers, doubles become floating-point
// numbers and strings stay text.
nlohmann::json ToJson(const Parameter& p) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, p.value);
}

// Returns false in every case so that callers can log and leave in a single return statement.
bool Reject(const std::string& what, const std::string& reason) {
    Debug::LogWarning("Firebase Analytics: rejected " + what + ": " + reason);
    return false;
}

}  // namespace

std::string FirebaseAnalytics::ValidateEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (auto why = ValidateName("the event name", name, kMaxNameLength); !why.empty()) return why;
    if (ReservedEvents().count(name)) return "the event name \"" + name + "\" is reserved";
    if (parameters.size() > kMaxParameters)
        return std::to_string(parameters.size()) + " parameters (at most 25)";
    // Parameters are later stored in a JSON object under their names, where a second value would
    // silently replace the first, so duplicates are refused here.
    std::set<std::string> seen;
    for (const auto& p : parameters) {
        if (auto why = ValidateName("the parameter name", p.name, kMaxNameLength); !why.empty()) return why;
        if (!seen.insert(p.name).second) return "the parameter \"" + p.name + "\" is given twice";
        if (const auto* s = std::get_if<std::string>(&p.value); s && s->size() > kMaxStringValue)
            return "the value of \"" + p.name + "\" is longer than 100 characters";
        // get_if yields null for the other value types, so just doubles are tested; NaN and
        // infinity have no JSON form.
        if (const auto* d = std::get_if<double>(&p.value); d && !std::isfinite(*d))
            return "the value of \"" + p.name + "\" is not a finite number";
    }
    return {};
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { FirebaseAnalyticsShared().collection = enabled; }

bool FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (auto why = ValidateName("the user property", name, kMaxUserPropertyName); !why.empty())
        return Reject("user property " + name, why);
    if (ReservedUserProperties().count(name)) return Reject("user property " + name, "the name is reserved");
    if (value.size() > kMaxUserPropertyValue)
        return Reject("user property " + name, "the value is longer than 36 characters");
    // Comes after the checks, so a bad name or value is still reported while collection is off.
    if (!FirebaseAnalyticsShared().collection) return false;
    AnalyticsOutbox::Record(AnalyticsOutbox::Firebase, "user_property", {{"name", name}, {"value", value}});
    return true;
}

// Affects events logged from now on; records already made carry the earlier value. The number is
// stored as given, without a range check.
void FirebaseAnalytics::SetSessionTimeoutDuration(double seconds) {
    FirebaseAnalyticsShared().sessionTimeout = seconds;
}

bool FirebaseAnalytics::LogEvent(const std::string& name) { return LogEvent(name, std::vector<Parameter>{}); }
bool FirebaseAnalytics::LogEvent(const std::string& name, const std::string& pn, int64_t v) {
    // Naming the vector type selects the overload that validates and records, which keeps the
    // rules in one place for all the short forms.
    return LogEvent(name, std::vector<Parameter>{{pn, v}});
}
bool FirebaseAnalytics::LogEvent(const std::string& name, const std::string& pn, int v) {
    return LogEvent(name, std::vector<Parameter>{{pn, v}});
}
bool FirebaseAnalytics::LogEvent(const std::string& name, const std::string& pn, double v) {
    return LogEvent(name, std::vector<Parameter>{{pn, v}});
}
bool FirebaseAnalytics::LogEvent(const std::string& name, const std::string& pn, const std::string& v) {
    return LogEvent(name, std::vector<Parameter>{{pn, v}});
}

bool FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (auto why = ValidateEvent(name, parameters); !why.empty()) return Reject("event " + name, why);
    if (!FirebaseAnalyticsShared().collection) return false;  // collection off: the service records nothing
    // Starting from an object rather than null makes an event without parameters record {}.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) params[p.name] = ToJson(p);
    AnalyticsOutbox::Record(
        AnalyticsOutbox::Firebase, "event",
        {{"name", name}, {"parameters", params}, {"sessionTimeout", FirebaseAnalyticsShared().sessionTimeout}});
    return true;
}

// Turns collection back on and restores the default timeout, so a caller that had switched
// collection off must do so again.
void FirebaseAnalytics::Reset() { FirebaseAnalyticsShared() = FirebaseAnalyticsState{}; }

}  // namespace eng
