/*
 * Schedules and cancels the game's local notifications. SetSubscribe passes on the player's wish
 * and registers the channel; SetLocalPush checks the stored wish and sends each table record
 * through AddSchedule to SetAndroidNotification, which builds the notification. Android needs a
 * channel to exist before it posts to it, so SetSubscribe has to come before the first
 * SetLocalPush.
 */
#include "monetization/PushService.h"

#include "common/VelTimeUtil.h"
#include "platform/core/World.h"
#include "platform/sdk/LocalNotifications.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

// Null without a current world; the functions here then do nothing.
LocalNotifications* Notifications() {
    return World::HasCurrent() ? &World::Current().System<LocalNotifications>() : nullptr;
}

}  // namespace

void PushService::SetSubscribe(bool IsSubscribe) {
    // A linked SetNoti takes over completely: the record is changed and saved here only when it is
    // empty.
    if (links_.SetNoti) {
        links_.SetNoti(IsSubscribe);
    } else if (links_.Players != nullptr && links_.Players->PlayerEntity) {
        links_.Players->PlayerEntity->Value().EnableNoti = IsSubscribe;
        links_.Players->SavePlayerEntity();
    }
    // Registered even when the wish is false, since the wish is checked at scheduling time.
    RegisterChannel(ChannelId, ChannelTitle, ChannelDesc);
}

void PushService::SetLocalPush() {
    if (links_.Players == nullptr || !links_.Players->PlayerEntity) return;
    if (!links_.Players->PlayerEntity->Peek().EnableNoti) return;
    // Adds to what is already scheduled, so calling this twice without DeleteLocalPush in between
    // would schedule each record twice.
    for (const PushEntity& push : links_.PushList) AddSchedule(push.Title, push.Desc, 1, push.Time, ChannelId);
}

void PushService::DeleteLocalPush() {
    LocalNotifications* notifications = Notifications();
    if (notifications == nullptr) return;
    notifications->CancelAllScheduledNotifications();
    notifications->CancelAllDisplayedNotifications();
}

void PushService::RegisterChannel(const std::string& channel, const std::string& title,
                                  const std::string& description) {
    if (LocalNotifications* notifications = Notifications())
        notifications->RegisterChannel(NotificationChannel{channel, title, description, NotificationImportance::High});
}

void PushService::AddSchedule(const std::string& title, const std::string& message, int badgeCount, int elapsedTime,
                              const std::string& channel) {
    SetAndroidNotification(title, message, badgeCount, elapsedTime, channel);
}

void PushService::SetAndroidNotification(const std::string& title, const std::string& message, int badgeCount,
                                         int elapsedTime, const std::string& cannelId) {
    LocalNotifications* notifications = Notifications();
    if (notifications == nullptr) return;
    Notification notification;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = SmallIcon;
    // The delay is in seconds: at 12:00:00 local time, an elapsedTime of 90 gives 12:01:30 local
    // time.
    notification.fireTime = VelTimeUtil::GetUnixTime(VelTimeUtil::LocalNow()) + elapsedTime;  // a local wall time
    notification.badgeNumber = badgeCount;
    notifications->SendNotification(notification, cannelId);
}

}  // namespace quill
