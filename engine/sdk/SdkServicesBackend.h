#pragma once
#include <memory>

#include "engine/core/PlayerLoop.h"

namespace eng {

// Drives the services stand-ins once per frame: completes the social SDK's
// initialisation and looks for injected push messages (twice a second).
class SdkServicesBackend final : public Subsystem {
public:
    static std::unique_ptr<Subsystem> CreateBackend();
    void PostUpdate() override;
    void Shutdown() override;
    int Order() const override { return -50; }

private:
    double nextInboxPoll_ = 0.0;
};

}  // namespace eng
