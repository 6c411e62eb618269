#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/PlayerLoop.h"

namespace eng {

// Sends the analytics outboxes to the collector: each service's oldest events (at most
// uploadBatchMax) every uploadIntervalSeconds, as one POST of
// {"service", "device", "events": [...]}, each event with its "id" and "seq". Exactly the
// events of a batch the collector answered with a 2xx status leave the outbox; any other
// outcome keeps them and waits longer before the next try (doubling up to
// uploadMaxBackoffSeconds). Delivery is at least once: a batch whose answer never came
// (a kill, a timeout) goes again, and the collector drops the copies by "id". Without a
// collector address nothing is sent.
class AnalyticsUploader {
public:
    // Called every frame with a steady clock in seconds (the backend does it).
    static void Tick(double nowSeconds);
    static int consecutiveFailures(const std::string& service);
    static bool inFlight(const std::string& service);
    static bool anyInFlight();
    // How long quitting waits for the answer to an upload in flight.
    static constexpr double kQuitWaitSeconds = 1.5;
    // Runs the main-thread queue until no upload is in flight or maxSeconds have passed;
    // true when none is left.
    static bool Settle(double maxSeconds);
    static void Reset();
    // Ticks the uploads once a frame.
    static std::unique_ptr<Subsystem> CreateBackend();
};

}  // namespace eng
