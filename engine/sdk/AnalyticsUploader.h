#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/PlayerLoop.h"

namespace eng {

// Sends the analytics outboxes to the collector: each service's oldest events (at most
// uploadBatchMax) every uploadIntervalSeconds, as one POST of
// {"service", "device", "events": [...]}. Events leave the outbox only after the collector
// answered with a 2xx status; any other outcome keeps them and waits longer before the
// next try (doubling up to uploadMaxBackoffSeconds). Without a collector address
// nothing is sent.
class AnalyticsUploader {
public:
    // Called every frame with a steady clock in seconds (the backend does it).
    static void Tick(double nowSeconds);
    static int consecutiveFailures(const std::string& service);
    static bool inFlight(const std::string& service);
    static void Reset();
    // Ticks the uploads once a frame.
    static std::unique_ptr<Subsystem> CreateBackend();
};

}  // namespace eng
