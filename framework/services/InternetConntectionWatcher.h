#pragma once
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "framework/foundation/SingletonMono.h"

// Knows whether the device can reach the internet: a fetch of the check address every
// 300 s (and on request), or an immediate answer from the network reachability alone.
class InternetConntectionWatcher : public SingletonMono<InternetConntectionWatcher> {
public:
    static constexpr double CHECK_INTERVAL_SECONDS = 300.0;

    bool m_HasInternet = false;
    bool m_HasCheckNetworkDone = false;
    eng::DateTime m_dtLastTimeCheckWifi;

    bool HasInternet() const { return m_HasInternet; }
    void CheckInternetImmediately(std::function<void(bool)> cb);
    void CheckInternetImmediatelyNoPing(std::function<void(bool)> cb);

    void Awake() override;
    void LateUpdate() override;

private:
    eng::Routine CheckInternet(std::function<void(bool)> cb);
};
