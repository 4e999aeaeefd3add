/*
 * Keeps channels, scheduled and shown notifications and an id counter in memory and mirrors them
 * to one JSON file. The constructor runs Reload, which reads back what Save wrote. The
 * registering, sending and cancelling calls follow one order: DeliverDue first, so that what has
 * already fallen due counts as shown, then the change, then Save. Parse failures and failed writes
 * are recorded in lastError_ instead of reaching the caller.
 */
#include "platform/sdk/LocalNotifications.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/os/AppFolders.h"
#include "platform/os/AtomicFile.h"
#include "platform/sdk/SdkDispatcher.h"

namespace quill {
namespace {

using nlohmann::json;

json ToJson(const ScheduledNotification& n) {
    return json{{"id", n.id},
                {"channel", n.channel},
                {"title", n.notification.title},
                {"text", n.notification.text},
                {"small_icon", n.notification.smallIcon},
                {"fire_time", n.notification.fireTime},
                {"badge", n.notification.badgeNumber}};
}

// A missing key or a value of the wrong type throws a json::exception, so one bad record makes
// Reload reject the whole file.
ScheduledNotification FromJson(const json& j) {
    ScheduledNotification n;
    n.id = j.at("id").get<int>();
    n.channel = j.at("channel").get<std::string>();
    n.notification.title = j.at("title").get<std::string>();
    n.notification.text = j.at("text").get<std::string>();
    n.notification.smallIcon = j.at("small_icon").get<std::string>();
    n.notification.fireTime = j.at("fire_time").get<int64_t>();
    n.notification.badgeNumber = j.at("badge").get<int>();
    return n;
}

}  // namespace

LocalNotifications::LocalNotifications(World& world) { Reload(); }

std::filesystem::path LocalNotifications::File() const { return AppFolders::DataDir() / kFileName; }

int64_t LocalNotifications::Now() const { return clock_ ? clock_() : LocalWallClockSeconds(); }

void LocalNotifications::Reload() {
    channels_.clear();
    scheduled_.clear();
    displayed_.clear();
    nextId_ = 1;
    std::filesystem::path file;
    try {
        file = File();
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return;  // nothing scheduled yet
    try {
        const json root = json::parse(*text);
        for (const json& c : root.at("channels"))
            channels_.push_back(NotificationChannel{c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                                    c.at("description").get<std::string>(),
                                                    static_cast<NotificationImportance>(c.at("importance").get<int>())});
        for (const json& n : root.at("scheduled")) scheduled_.push_back(FromJson(n));
        for (const json& n : root.at("shown")) displayed_.push_back(FromJson(n));
        // Ids stay at 1 or above, so a stored 0 or -5 cannot lead to a new id equal to the -1 that
        // SendNotification returns for a refusal.
        nextId_ = std::max(1, root.at("next_id").get<int>());
    } catch (const json::exception& e) {
        lastError_ = file.string() + " is not a notification schedule (" + e.what() + "); set aside";
        // The failure may come halfway, with channels_ filled and scheduled_ only partly so;
        // clearing again avoids keeping half a schedule.
        channels_.clear();
        scheduled_.clear();
        displayed_.clear();
        nextId_ = 1;
        // Moving the file away keeps the next Save from overwriting its content. With an error
        // code the rename does not throw, and a failed rename is ignored.
        std::error_code ec;
        std::filesystem::rename(file, file.string() + ".bad", ec);
    }
}

void LocalNotifications::Save() {
    json root{{"channels", json::array()}, {"scheduled", json::array()}, {"shown", json::array()}, {"next_id", nextId_}};
    for (const NotificationChannel& c : channels_)
        root["channels"].push_back(json{{"id", c.id},
                                        {"name", c.name},
                                        {"description", c.description},
                                        {"importance", static_cast<int>(c.importance)}});
    for (const ScheduledNotification& n : scheduled_) root["scheduled"].push_back(ToJson(n));
    for (const ScheduledNotification& n : displayed_) root["shown"].push_back(ToJson(n));
    try {
        std::string error;
        // The replace handler turns invalid UTF-8 in a title or text into a substitute character,
        // where dump would otherwise throw. When the write fails the lists in memory keep their
        // change, and the next Save tries again with all of it.
        if (!WriteFileAtomically(File(), root.dump(2, ' ', false, json::error_handler_t::replace), &error))
            lastError_ = error;
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
}

void LocalNotifications::DeliverDue() {
    const int64_t now = Now();
    // Future notifications go to the front and due ones to the back, each group in its old order.
    // With now = 100 and fire times 90, 150, 100 the list becomes 150, 90, 100 and `due` points at
    // 90.
    const auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](const ScheduledNotification& n) {
        return n.notification.fireTime > now;
    });
    if (due == scheduled_.end()) return;
    // Copy before erasing: `due` points into scheduled_ and the erase invalidates it.
    displayed_.insert(displayed_.end(), due, scheduled_.end());
    scheduled_.erase(due, scheduled_.end());
    Save();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    DeliverDue();
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Channels match by id alone. The whole record is replaced, importance included, and keeps its
    // place in the list.
    if (it != channels_.end()) *it = channel;  // registering again updates name and description
    else channels_.push_back(channel);
    Save();
}

int LocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
    DeliverDue();
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        lastError_ = "no notification channel '" + channelId + "'";
        return -1;
    }
    // The counter is saved with the lists, so ids continue after a restart. A fire time already
    // past is accepted too; the notification stays scheduled until the next DeliverDue.
    const int id = nextId_++;
    scheduled_.push_back(ScheduledNotification{id, channelId, notification});
    Save();
    return id;
}

void LocalNotifications::CancelAllScheduledNotifications() {
    // Without this, notifications already due but not yet moved would be cancelled instead of kept
    // as shown.
    DeliverDue();
    scheduled_.clear();
    Save();
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    // Moves the due ones over first, so they are cleared with the rest and do not turn up as shown
    // afterwards.
    DeliverDue();
    displayed_.clear();
    Save();
}

}  // namespace quill
