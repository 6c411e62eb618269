/*
 * Keeps scheduled notifications in a JSON file with a pending and a delivered list. No timer runs
 * here: a notification becomes delivered when a later call compares its time with the clock
 * through MoveDue. The operations load the file, change the lists in memory and save them whole,
 * so nothing is held between calls and the file is the shared state. Reading either list delivers
 * the due entries first.
 */
#include "engine/sdk/LocalNotifications.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace eng {

namespace {

using Json = nlohmann::json;

struct Stored {
    std::vector<PendingNotification> pending;
    std::vector<PendingNotification> delivered;
};

std::filesystem::path File() { return Application::persistentDataPath() / "notifications.json"; }

// fireTicks is the value FromJson reads back. The fireTime text is there for people looking into
// the file, and editing it has no effect.
Json ToJson(const PendingNotification& n) {
    return {{"id", n.id},
            {"fireTicks", n.fireTime.ticks},
            {"fireTime", n.fireTime.ToString() + " UTC"},
            {"title", n.title},
            {"text", n.text},
            {"channel", n.channel},
            {"repeatMs", n.repeatMs}};
}

std::string NotificationText(const Json& j, const char* key, const char* otherwise) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

// An entry needs a whole-number id and fireTicks; the other fields have fallbacks. The id must be
// above 0, because MoveDue uses 0 to mark entries for removal, and must fit an int before the
// cast.
bool FromJson(const Json& j, PendingNotification& n) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("fireTicks") ||
        !j["fireTicks"].is_number_integer())
        return false;
    const int64_t id = j["id"].get<int64_t>();
    if (id <= 0 || id > std::numeric_limits<int>::max()) return false;
    n.id = static_cast<int>(id);
    // Inside the calendar, so that printing it and adding periods to it stay defined.
    n.fireTime = DateTime{std::clamp<int64_t>(j["fireTicks"].get<int64_t>(), 0, DateTime::MaxTicks), true};
    n.title = NotificationText(j, "title", "");
    n.text = NotificationText(j, "text", "");
    n.channel = NotificationText(j, "channel", "default");
    const auto repeat = j.find("repeatMs");
    // A missing, mistyped or negative period becomes 0, which means the notification fires once.
    n.repeatMs = repeat != j.end() && repeat->is_number_integer() ? std::max<int64_t>(0, repeat->get<int64_t>()) : 0;
    return true;
}

// A damaged entry is dropped alone and the rest of the list survives. A missing list reads as
// empty.
std::vector<PendingNotification> ReadList(const Json& j, const char* key, const std::string& file) {
    std::vector<PendingNotification> out;
    if (!j.contains(key) || !j[key].is_array()) return out;
    for (const auto& item : j[key]) {
        PendingNotification n;
        if (FromJson(item, n))
            out.push_back(std::move(n));
        else
            Debug::LogWarning("Notifications " + file + ": skipping a damaged entry");
    }
    return out;
}

Stored Load() {
    Stored s;
    const auto file = File();
    std::string why;
    const std::optional<std::string> text = AtomicFile::Read(file, &why);
    if (!text) {
        if (!why.empty()) Debug::LogError("Notifications " + file.string() + ": " + why);
        return s;
    }
    const Json j = JsonText::Parse(*text, &why);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError("Notifications " + file.string() + " can't be read; it is kept as notifications.json.bad");
        // The copy is made now because the next Save overwrites the original. The error code keeps
        // a failed copy from throwing, and loading goes on with empty lists.
        std::error_code ec;
        std::filesystem::copy_file(file, file.string() + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
        return s;
    }
    s.pending = ReadList(j, "pending", file.string());
    s.delivered = ReadList(j, "delivered", file.string());
    return s;
}

void Save(const Stored& s) {
    Json j{{"pending", Json::array()}, {"delivered", Json::array()}};
    for (const auto& n : s.pending) j["pending"].push_back(ToJson(n));
    for (const auto& n : s.delivered) j["delivered"].push_back(ToJson(n));
    std::string error;
    if (!AtomicFile::Write(File(), j.dump(2) + "\n", &error))
        Debug::LogError("Notifications: can't save the pending list: " + error);
}

// Stable, so notifications set for the same moment keep the order they had in the list.
void SortByTime(std::vector<PendingNotification>& v) {
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
}

// Due notifications go to the notification area; repeating ones come back at their next
// time still to come. A repeating one that missed many periods (the device was off, the file
// is old) shows once, as a device shows it once.
bool MoveDue(Stored& s, DateTime now) {
    constexpr int64_t kTicksPerMs = DateTime::TicksPerSecond / 1000;
    bool changed = false;
    for (auto& n : s.pending) {
        if (n.id == 0 || n.fireTime > now) continue;
        // Copied before the time is moved on below, so the delivered entry keeps the time it was
        // due.
        s.delivered.push_back(n);
        changed = true;
        if (n.repeatMs <= 0) {
            // Marked here and erased after the loop, since erasing inside it would invalidate the
            // loop's iterators.
            n.id = 0;  // gone from the pending list
            continue;
        }
        // A period too long to express in ticks is held at the largest value instead of
        // overflowing, as is the product below.
        const int64_t period = n.repeatMs > std::numeric_limits<int64_t>::max() / kTicksPerMs
                                   ? std::numeric_limits<int64_t>::max()
                                   : n.repeatMs * kTicksPerMs;
        const int64_t late = now.ticks - n.fireTime.ticks;  // both inside the calendar, so no overflow
        // Whole periods missed plus one lands after now. With a period of 60 s and 150 s late, 150
        // / 60 = 2, plus one is 3, so the time moves 180 s and falls 30 s from now. Exactly on
        // time gives one period.
        const int64_t periods = late / period + 1;
        const int64_t ahead = periods > std::numeric_limits<int64_t>::max() / period
                                  ? std::numeric_limits<int64_t>::max()
                                  : periods * period;
        n.fireTime.ticks = std::min(DateTime::AddTicks(n.fireTime.ticks, ahead), DateTime::MaxTicks);
        if (n.fireTime <= now) n.id = 0;  // no time left in the calendar to repeat in
    }
    std::erase_if(s.pending, [](const auto& n) { return n.id == 0; });
    return changed;
}

// Shared by the one-time and the repeating call. An id of 0 or below is refused with a warning and
// nothing is saved.
void Schedule(int id, int64_t delayMs, int64_t repeatMs, const std::string& title, const std::string& message,
              const std::string& channel) {
    if (id <= 0) {
        Debug::LogWarning("Local notification: ids start at 1 (got " + std::to_string(id) + ")");
        return;
    }
    Stored s = Load();
    std::erase_if(s.pending, [id](const auto& n) { return n.id == id; });  // the same id replaces
    PendingNotification n;
    n.id = id;
    // A negative delay counts as 0, which makes the notification due at the next delivery. A delay
    // of 1500 ms becomes 1.5 s.
    n.fireTime = Clock::UtcNow().AddSeconds(static_cast<double>(std::max<int64_t>(0, delayMs)) / 1000.0);
    n.fireTime.ticks = std::min(n.fireTime.ticks, DateTime::MaxTicks);
    n.title = title;
    n.text = message;
    n.channel = channel.empty() ? "default" : channel;
    n.repeatMs = std::max<int64_t>(0, repeatMs);
    s.pending.push_back(n);
    SortByTime(s.pending);
    Save(s);
}

}  // namespace

// Colour, sound, vibration, lights and icon are accepted to keep the call's shape but are not
// stored. The 0 passed on means no repeat.
void LocalNotification::SendNotification(int id, int64_t delayMs, const std::string& title,
                                         const std::string& message, Color32, bool, bool, bool, const std::string&,
                                         const std::string&, const std::string& channel) {
    Schedule(id, delayMs, 0, title, message, channel);
}

void LocalNotification::SendRepeatingNotification(int id, int64_t delayMs, int64_t timeoutMs, const std::string& title,
                                                  const std::string& message, Color32, bool, bool, bool,
                                                  const std::string&, const std::string&, const std::string& channel) {
    // The first showing comes after delayMs and timeoutMs is the period from then on; 0 or less
    // makes it fire once.
    Schedule(id, delayMs, timeoutMs, title, message, channel);
}

// Touches pending entries alone, so one already delivered stays in the notification area. The file
// is rewritten only if something was removed.
void LocalNotification::CancelNotification(int id) {
    Stored s = Load();
    const size_t before = s.pending.size();
    std::erase_if(s.pending, [id](const auto& n) { return n.id == id; });
    if (s.pending.size() != before) Save(s);
}

void LocalNotification::ClearNotifications() {
    Stored s = Load();
    // Due entries are moved first so that they are cleared too; otherwise they would turn up in
    // the emptied area at the next delivery. Repeating ones stay pending at their next time.
    MoveDue(s, Clock::UtcNow());
    s.delivered.clear();
    Save(s);
}

std::vector<PendingNotification> LocalNotification::Pending() {
    DeliverDue();
    // Loaded again because DeliverDue works on its own copy and leaves its result in the file.
    return Load().pending;
}

std::vector<PendingNotification> LocalNotification::Delivered() {
    DeliverDue();
    return Load().delivered;
}

void LocalNotification::DeliverDue() {
    Stored s = Load();
    // Saving only on a change lets this be called often without rewriting the file.
    if (MoveDue(s, Clock::UtcNow())) Save(s);
}

// Printing is not a pure read: it goes through Pending, which delivers what is due and may rewrite
// the file.
int PrintNotificationList(std::ostream& out) {
    const auto pending = LocalNotification::Pending();
    // One offset, taken now, is applied to the whole list.
    const double offset = Clock::LocalOffsetSeconds();
    out << "Pending notifications: " << pending.size() << "\n";
    if (pending.empty()) return 0;
    out << std::left << std::setw(4) << "id" << "  " << std::setw(19) << "fires at (local)" << "  " << std::setw(8)
        << "channel" << "  " << "title | text\n";
    for (const auto& n : pending) {
        DateTime local{n.fireTime.AddSeconds(offset).ticks, false};
        // setw sets a minimum width for the next item alone, so it is repeated per column, and a
        // longer channel name pushes the text to the right instead of being cut.
        out << std::left << std::setw(4) << n.id << "  " << std::setw(19) << local.ToString() << "  " << std::setw(8)
            << n.channel << "  " << n.title << " | " << n.text;
        // A period of 90000 ms prints as "every 90 s"; below one second, milliseconds are shown,
        // since the division would give 0.
        if (n.repeatMs >= 1000)
            out << "  (every " << n.repeatMs / 1000 << " s)";
        else if (n.repeatMs > 0)
            out << "  (every " << n.repeatMs << " ms)";
        out << "\n";
    }
    return 0;
}

}  // namespace eng
