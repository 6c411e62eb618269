#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/math/Color32.h"

namespace eng {

struct PendingNotification {
    int id = 0;
    DateTime fireTime;  // UTC
    std::string title;
    std::string text;
    std::string channel;
    int64_t repeatMs = 0;  // 0: fires once
};

// Stand-in of the device's local-notification plugin: send, repeat, cancel and clear.
// The pending list lives in the data folder ("notifications.json", rewritten whole and
// crash-safe on every change), so another run (--list-notifications) can show it.
// A notification whose time has come moves to the notification area (delivered).
class LocalNotification {
public:
    static void SendNotification(int id, int64_t delayMs, const std::string& title, const std::string& message,
                                 Color32 color, bool sound = true, bool vibrate = true, bool lights = true,
                                 const std::string& bigIcon = "", const std::string& soundName = "",
                                 const std::string& channel = "default");
    static void SendRepeatingNotification(int id, int64_t delayMs, int64_t timeoutMs, const std::string& title,
                                          const std::string& message, Color32 color, bool sound = true,
                                          bool vibrate = true, bool lights = true, const std::string& bigIcon = "",
                                          const std::string& soundName = "", const std::string& channel = "default");
    static void CancelNotification(int id);
    // Empties the notification area (the delivered ones); pending ones stay.
    static void ClearNotifications();

    // Pending notifications by fire time (fires due ones first).
    static std::vector<PendingNotification> Pending();
    static std::vector<PendingNotification> Delivered();
    // Moves due notifications to the notification area.
    static void DeliverDue();
};

// Prints the pending list of the data folder; returns the exit code for the executable.
int PrintNotificationList(std::ostream& out);

}  // namespace eng
