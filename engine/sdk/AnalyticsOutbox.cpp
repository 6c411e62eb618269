/*
 * Keeps one durable outbox per analytics service, opened on first use under the data folder, and
 * appends time-stamped records to it.
 */
#include "engine/sdk/AnalyticsOutbox.h"

#include <map>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {
struct Boxes {
    std::filesystem::path folder;
    std::map<std::string, std::unique_ptr<DurableOutbox>> byService;
};
Boxes& B() {
    static Boxes b;
    return b;
}
}  // namespace

const std::vector<std::string>& AnalyticsOutbox::Services() {
    static const std::vector<std::string> all{GameAnalytics, Firebase, Facebook, AppsFlyer};
    return all;
}

DurableOutbox& AnalyticsOutbox::For(const std::string& service) {
    auto& b = B();
    const auto folder = Application::persistentDataPath() / "analytics";
    // A changed data folder drops the outboxes of the old one, so references that For returned
    // earlier end here.
    if (folder != b.folder) {
        b.byService.clear();
        b.folder = folder;
    }
    auto& slot = b.byService[service];
    if (!slot) slot = std::make_unique<DurableOutbox>(folder / (service + ".jsonl"));
    return *slot;
}

bool AnalyticsOutbox::Record(const std::string& service, const std::string& kind, nlohmann::json fields) {
    nlohmann::json rec = nlohmann::json::object();
    rec["service"] = service;
    rec["time"] = Clock::UtcNow().ToCompactUtcString();
    rec["kind"] = kind;
    // Copied last, so a field named service, time or kind replaces the value set above. Fields
    // that are not an object are left out.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) rec[k] = v;
    return For(service).Append(std::move(rec));
}

void AnalyticsOutbox::Reset() {
    B().byService.clear();
    B().folder.clear();
}

}  // namespace eng
