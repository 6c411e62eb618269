/*
 * Turns registered reminders and a chain of stock texts into local notifications. On pause or
 * quit, scheduleNotification lets PrepareScheduleNotify collect and adjust the list, sends it,
 * then fills the remaining ids with the chain. Nothing is scheduled unless the ALLOW_NOTIFICATION
 * preference is 1. Times are seconds in the list and milliseconds once they are sent.
 */
#include "framework/services/PushNotificationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/math/Color32.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/LocalNotifications.h"

using eng::DateTime;

const std::array<std::string, 5> PushNotificationManager::DEFAULT_NOTIFICATION_LIST{
    "Let's challenge yourself!", "Only 0.1 percent can win all the maps. Can you?", "IQ over 9000 will win all maps",
    "Patience, peace, and control. You need it all.", "Let's play a game."};

namespace {

constexpr double kHour = 3600.0;

DateTime AtHour(const DateTime& day, int hour) { return day.Date().AddSeconds(hour * kHour); }

// One tick is 100 ns, so 10,000 ticks make a millisecond. The result is negative when `to` lies
// before `from`.
int64_t MillisBetween(const DateTime& from, const DateTime& to) { return (to.ticks - from.ticks) / 10'000; }

const std::string& RandomText() {
    // The bounds follow the five entries of the list and must change with its size.
    return PushNotificationManager::DEFAULT_NOTIFICATION_LIST[static_cast<size_t>(eng::Random::Range(0, 5))];
}

}  // namespace

void PushNotificationManager::Awake() {
    m_scheduleNotify.clear();
    eng::LocalNotification::ClearNotifications();
}

void PushNotificationManager::initNotification() {
    if (eng::PlayerPrefs::GetInt(ALLOW_NOTIFICATION, 0) != 1) eng::PlayerPrefs::SetInt(ALLOW_NOTIFICATION, 1);
}

void PushNotificationManager::addScheduleNotify(double time, const std::string& content, const std::string& title,
                                                const std::string& deeplink) {
    if (time < 0) time = 5.0;
    m_scheduleNotify.push_back({time, title, content, deeplink});
}

void PushNotificationManager::clearScheduleNotify() { m_scheduleNotify.clear(); }

void PushNotificationManager::PrepareScheduleNotify(const DateTime& now) {
    // With listeners attached the list is rebuilt on each hold, and clearing it first stops
    // reminders from earlier pauses piling up. Without listeners, entries added directly stay,
    // with the times adjusted below.
    if (!OnApplicationHold.empty()) {
        clearScheduleNotify();
        OnApplicationHold.Invoke();
    }
    // A stable sort keeps the order of registration for reminders with equal times.
    std::stable_sort(m_scheduleNotify.begin(), m_scheduleNotify.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    const double spacing = NOTIFICATION_INGAME_DELAY_MINUTES * 60.0;
    // The first entry is the anchor and keeps its time; each later one is placed relative to the
    // entry before it, already adjusted.
    for (size_t i = 1; i < m_scheduleNotify.size(); ++i) {
        const ScheduleNotifyData& prev = m_scheduleNotify[i - 1];
        ScheduleNotifyData cur = m_scheduleNotify[i];
        // Reminders at 3600 s and 7200 s are closer than 14400 s, so the second moves to 18000 s.
        // An earlier entry moved to the morning can also overtake this one, which is then pushed
        // behind it.
        if (cur.time < prev.time || cur.time - prev.time < spacing) cur.time = prev.time + spacing;
        const int hour = now.AddSeconds(cur.time).Hour();
        if (hour >= 22 || hour <= 7) {
            // A reminder at 23:00 needs the next day's 08:00, so the day is advanced first; one at
            // 03:00 moves to 08:00 of the same day.
            if (hour >= 22) cur.time += 24 * kHour;
            const DateTime morning = AtHour(now.AddSeconds(cur.time), NOTIFICATION_HOUR);
            cur.time = morning.SecondsSince(now);
        }
        m_scheduleNotify[i] = cur;
    }
}

void PushNotificationManager::scheduleNotification() {
    if (eng::PlayerPrefs::GetInt(ALLOW_NOTIFICATION, 0) != 1) return;
    const DateTime now = eng::Clock::Now();
    PrepareScheduleNotify(now);

    int id = 1;
    double maxSpan = 0.0;
    for (const auto& r : m_scheduleNotify) {
        scheduleNotification(id, static_cast<int64_t>(std::floor(r.time)) * 1000, r.content);
        maxSpan = std::max(maxSpan, r.time);
        ++id;
    }
    // With an empty list maxSpan is 0 and the chain is reckoned from now.
    const DateTime last = now.AddSeconds(maxSpan);
    int64_t m = static_cast<int64_t>(maxSpan * 1000.0);
    if (last.Hour() <= 7) {
        m = MillisBetween(now, AtHour(last, NOTIFICATION_HOUR));
        scheduleNotification(id++, m, RandomText());
    }
    if (last.Hour() < 20) {
        // With an empty list and a pause at 10:00, id 1 is due in 10 hours, at 20:00, and the
        // loop's id 2 twelve hours later, at 08:00.
        m = MillisBetween(now, AtHour(last, 20));
        scheduleNotification(id++, m, RandomText());
    } else {
        // Late in the evening: the chain's first reminder goes out at 08:00 the next morning.
        const DateTime nextMorning = AtHour(last.AddDays(1), NOTIFICATION_HOUR);
        // The loop adds n - 1 intervals to m, so taking off id - 1 of them here puts its first
        // reminder exactly on nextMorning.
        m = MillisBetween(now, nextMorning) - static_cast<int64_t>(id - 1) * NOTIFICATION_INTERVAL;
    }
    // The loop may run past NOTIFICATION_MAX; scheduleNotification ignores those ids.
    for (int n = id; n <= id + 13; ++n)
        scheduleNotification(n, static_cast<int64_t>(n - 1) * NOTIFICATION_INTERVAL + m, RandomText());
}

void PushNotificationManager::scheduleNotification(int id, int64_t nextMs, const std::string& text) {
    // clearNotification cancels ids 1 to NOTIFICATION_MAX only, so an id above that could not be
    // cancelled by it.
    if (id > NOTIFICATION_MAX) return;
    eng::LocalNotification::SendNotification(id, nextMs, eng::Application::productName(), text,
                                             eng::Color32(255, 68, 68, 255), true, true, true, "", "", "default");
}

void PushNotificationManager::scheduleRepeatNotification(int id, int64_t nextMs, int64_t timeOutMs,
                                                         const std::string& text) {
    if (id > NOTIFICATION_MAX) return;
    eng::LocalNotification::SendRepeatingNotification(id, nextMs, timeOutMs, eng::Application::productName(), text,
                                                      eng::Color32(255, 68, 68, 255), true, true, true, "", "",
                                                      "default");
}

void PushNotificationManager::clearNotification() {
    for (int id = 1; id <= NOTIFICATION_MAX; ++id) eng::LocalNotification::CancelNotification(id);
    eng::LocalNotification::ClearNotifications();
}

void PushNotificationManager::OnApplicationPause(bool paused) {
    // Clearing on both transitions leaves nothing pending on return and keeps repeated pauses from
    // stacking schedules.
    clearNotification();
    if (paused) scheduleNotification();
}

void PushNotificationManager::OnApplicationQuit() {
    clearNotification();
    scheduleNotification();
}
