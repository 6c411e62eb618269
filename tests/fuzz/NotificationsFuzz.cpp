// The stored notification list as an old file or a hostile hand leaves it: listing it,
// catching up on what is due and scheduling on top must finish and stay consistent.
#include <sstream>

#include "engine/core/GlobalState.h"
#include "engine/sdk/LocalNotifications.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::GlobalState::ResetAll();
    fuzz::UseDataDir();
    fuzz::WriteFile(fuzz::DataDir() / "notifications.json", data, size);
    std::ostringstream out;
    eng::PrintNotificationList(out);
    eng::LocalNotification::SendRepeatingNotification(3, 1'000, 1, "t", "m", {});
    eng::LocalNotification::CancelNotification(1);
    (void)eng::LocalNotification::Delivered();
    eng::LocalNotification::ClearNotifications();
    return 0;
}
