#pragma once
// LocalNotifications: the local stand-in for a phone's local-notification service. Channels,
// scheduled and shown notifications are kept in "notifications.json" in the data folder,
// rewritten whole (atomically) on every change and read back when the service is made, so a
// schedule outlives the program as it outlives an app on a phone. A scheduled notification
// whose fire time has come is moved to the shown list whenever the service is used (or asked
// with DeliverDue), which is when a person would see it.
//
//   channels    RegisterChannel (id, name, description, importance)
//   sending     SendNotification(notification, channel): schedules it; refused (-1) for a
//               channel that was never registered, as the phone drops it
//   cancelling  CancelAllScheduledNotifications, CancelAllDisplayedNotifications
//   reading     Channels, Scheduled, Displayed, DeliverDue, File, LastError
//
// Times are the device's local wall-clock seconds since 1970-01-01 00:00 (SetClock replaces
// the clock for tests). A file that cannot be read as a schedule is set aside as
// "notifications.json.bad" and the service starts empty.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quill {

class World;

enum class NotificationImportance { Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    int64_t fireTime = 0;                      // local wall-clock seconds
    int badgeNumber = 0;
    bool operator==(const Notification&) const = default;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    Notification notification;
};

class LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    explicit LocalNotifications(World& world);

    void RegisterChannel(const NotificationChannel& channel);
    // The id of the scheduled notification; -1 when the channel is unknown.
    int SendNotification(const Notification& notification, const std::string& channelId);
    void CancelAllScheduledNotifications();
    void CancelAllDisplayedNotifications();

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    const std::vector<ScheduledNotification>& Displayed() const { return displayed_; }
    // Moves every scheduled notification whose fire time is at or before the clock's now to
    // the shown list.
    void DeliverDue();

    std::filesystem::path File() const;
    const std::string& LastError() const { return lastError_; }
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }
    // Reads the file again (what a new start of the program sees).
    void Reload();

private:
    int64_t Now() const;
    void Save();

    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> displayed_;
    int nextId_ = 1;
    std::string lastError_;
    std::function<int64_t()> clock_;
};

}  // namespace quill
