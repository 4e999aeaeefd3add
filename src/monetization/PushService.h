#pragma once
// PushService: the game's local reminders. Their texts and delays come from the master table
// "push"; they are scheduled when the app goes to the background and cancelled when it comes
// back or starts, so they fire only while the game is not in use.
//
//   SetSubscribe     stores the wish for notifications, then registers the channel (always)
//   SetLocalPush     schedules every "push" record, when notifications are wanted
//   DeleteLocalPush  cancels every scheduled and every shown notification
//   statics          RegisterChannel, AddSchedule, SetAndroidNotification on the current
//                    world's notification service
//
// Life with the app (the game manager and the boot call these): boot DeleteLocalPush then
// SetSubscribe(true); going to the background DeleteLocalPush then SetLocalPush (so twice in
// a row still schedules each reminder once); coming back DeleteLocalPush.

#include <functional>
#include <string>
#include <vector>

#include "master/entities/PushEntity.h"

namespace quill {

class PlayerDataStore;

class PushService {
public:
    static constexpr const char* ChannelId = "quillrun";
    static constexpr const char* ChannelTitle = "Quillrun";
    static constexpr const char* ChannelDesc = "Escape!!";
    static constexpr const char* SmallIcon = "icon_small";

    struct Links {
        PlayerDataStore* Players = nullptr;          // EnableNoti
        std::vector<PushEntity> PushList;            // the "push" list, in table order
        std::function<void(bool)> SetNoti;           // PlayerService.SetNoti; empty: the record is
                                                     // changed and saved here
    };

    PushService() = default;
    explicit PushService(Links links) : links_(std::move(links)) {}
    virtual ~PushService() = default;

    void SetSubscribe(bool IsSubscribe);
    virtual void SetLocalPush();
    virtual void DeleteLocalPush();

    // A channel of high importance.
    static void RegisterChannel(const std::string& channel, const std::string& title, const std::string& description);
    static void AddSchedule(const std::string& title, const std::string& message, int badgeCount, int elapsedTime,
                            const std::string& channel);
    // One notification: the title and text, the small icon, fire time = the device's local
    // clock now + elapsedTime seconds, the badge number, on the channel.
    static void SetAndroidNotification(const std::string& title, const std::string& message, int badgeCount,
                                       int elapsedTime, const std::string& cannelId);

private:
    Links links_;
};

}  // namespace quill
