#pragma once
#include <string>

#include "engine/sdk/SdkTask.h"

namespace eng {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* ToString(DependencyStatus s);

// Stand-in of the online-services SDK's app: the dependency check reports available
// unless the services settings disable the services.
class FirebaseApp {
public:
    // Completes on the main thread at the next pump, never inside the call.
    static SdkTask<DependencyStatus> CheckAndFixDependenciesAsync();
};

}  // namespace eng
