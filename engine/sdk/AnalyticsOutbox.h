#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/DurableOutbox.h"

namespace eng {

// The durable outboxes of the analytics stand-ins: one JSON-lines file per service under
// <data folder>/analytics/<service>.jsonl. Every accepted event is recorded there first.
class AnalyticsOutbox {
public:
    static constexpr const char* GameAnalytics = "gameanalytics";
    static constexpr const char* Firebase = "firebase";
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* AppsFlyer = "appsflyer";
    static const std::vector<std::string>& Services();

    // The outbox of a service in the current data folder.
    static DurableOutbox& For(const std::string& service);
    // Records one event: {"service", "time" (UTC), "kind", ...fields}.
    static bool Record(const std::string& service, const std::string& kind, nlohmann::json fields);
    // Closes every outbox (tests that change the data folder).
    static void Reset();
};

}  // namespace eng
