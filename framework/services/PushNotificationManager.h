#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "framework/foundation/SingletonMono.h"
#include "framework/services/ScheduleNotifyData.h"

// Local reminders: registered ones spaced out and kept out of the night, plus a chain of
// twice-daily reminders, all scheduled when the game is paused or quits and cancelled
// when it comes back.
class PushNotificationManager : public SingletonMono<PushNotificationManager> {
public:
    static constexpr int NOTIFICATION_HOUR = 8;
    static constexpr int NOTIFICATION_DAYS = 7;
    static constexpr int64_t NOTIFICATION_INTERVAL = 43200000;
    static constexpr int NOTIFICATION_MAX = 14;
    static constexpr int NOTIFICATION_INGAME_DELAY_MINUTES = 240;
    static constexpr const char* ALLOW_NOTIFICATION = "ALLOW_NOTIFICATION";
    static const std::array<std::string, 5> DEFAULT_NOTIFICATION_LIST;

    std::vector<ScheduleNotifyData> m_scheduleNotify;
    eng::Action<> OnApplicationHold;
    bool canPushNotification = false;

    bool CanPushNotification() const { return canPushNotification; }
    void SetCanPushNotification(bool v) { canPushNotification = v; }

    void initNotification();
    // `time` in seconds from now; a negative time becomes 5 seconds.
    void addScheduleNotify(double time, const std::string& content, const std::string& title,
                           const std::string& deeplink);
    void clearScheduleNotify();
    void scheduleNotification();
    void scheduleNotification(int id, int64_t nextMs, const std::string& text);
    void scheduleRepeatNotification(int id, int64_t nextMs, int64_t timeOutMs, const std::string& text);
    void clearNotification();

    // Spacing and quiet hours for the registered reminders, as of local time `now`.
    void PrepareScheduleNotify(const eng::DateTime& now);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
