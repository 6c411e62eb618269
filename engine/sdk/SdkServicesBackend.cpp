/*
 * Updates the social SDK on every frame, looks for push messages on a slower steady-clock
 * schedule, and ends the web requests at shutdown.
 */
#include "engine/sdk/SdkServicesBackend.h"

#include <chrono>
#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/FirebaseMessaging.h"

namespace eng {

std::unique_ptr<Subsystem> SdkServicesBackend::CreateBackend() { return std::make_unique<SdkServicesBackend>(); }

void SdkServicesBackend::PostUpdate() {
    FB::Update();
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now >= nextInboxPoll_) {
        // Counted from now, so a long frame leads to one late poll, not a burst.
        nextInboxPoll_ = now + 0.5;
        FirebaseMessaging::Poll();
    }
}

void SdkServicesBackend::Shutdown() { WebRequest::Shutdown(); }

}  // namespace eng
