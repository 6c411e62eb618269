#pragma once
#include <string>

namespace eng {

// A stable identifier of this installation: 32 random hex digits made on first use and
// kept in the data folder ("device_id").
class DeviceIdentity {
public:
    static std::string deviceUniqueIdentifier();
    // Forgets the cached value (tests that change the data folder).
    static void Reset();
};

}  // namespace eng
