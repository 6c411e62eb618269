#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// One event parameter: a name and a 64-bit integer, a double or a string value.
struct Parameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    Parameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, float v) : name(std::move(n)), value(static_cast<double>(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
};

// Stand-in of the online-services analytics: the service's documented limits are checked
// (names of 1-40 letters, digits and underscores starting with a letter, no reserved
// prefix or name, at most 25 parameters, string values up to 100 characters; user
// properties of up to 24 characters with values up to 36) and accepted events are
// recorded in the "firebase" outbox. Rejected events are logged with the reason.
class FirebaseAnalytics {
public:
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* ParameterCharacter = "character";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterLevelName = "level_name";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterItemName = "item_name";
    static constexpr const char* ParameterSuccess = "success";

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool SetUserProperty(const std::string& name, const std::string& value);
    static void SetSessionTimeoutDuration(double seconds);

    static bool LogEvent(const std::string& name);
    static bool LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);
    static bool LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
    static bool LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);
    static bool LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // Empty when valid, otherwise the reason.
    static std::string ValidateEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void Reset();
};

}  // namespace eng
