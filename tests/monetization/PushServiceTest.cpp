/*
 * Checks how reminder notifications are stored, scheduled, cancelled and delivered as the app
 * moves to the background and back. The tests build a push service over the fixture's player data
 * with two reminders, while the world's notification system reads the test's own clock. Time
 * therefore passes by adding to `now`, and due reminders appear when DeliverDue is called. Boot
 * must come before ToBackground in a test that expects reminders, because scheduling depends on
 * the saved wish. The last test leaves reminders aside and checks when the analytics SDK counts as
 * started.
 */
#include "monetization/PushService.h"

#include "MonetizationFixture.h"
#include "monetization/FirebaseService.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/LocalNotifications.h"

namespace quill::test {
namespace {

PushEntity Push(int id, int time, const std::string& title, const std::string& desc) {
    PushEntity push;
    push.Id = id;
    push.Time = time;
    push.Title = title;
    push.Desc = desc;
    return push;
}

class PushServiceTest : public MonetizationTest {
protected:
    void SetUp() override {
        MonetizationTest::SetUp();
        // Reads `now` at each call instead of copying it, so adding to `now` moves the
        // notification time without running frames.
        Notifications().SetClock([this] { return now; });
    }
    LocalNotifications& Notifications() { return world.System<LocalNotifications>(); }
    PushService Make() {
        PushService::Links links;
        links.Players = &players;
        // Times are delays in seconds: 3600 is an hour and 86400 a day. The clock steps in the
        // tests are chosen around the first one.
        links.PushList = {Push(1, 3600, "Come back!", "The chasers are waiting"), Push(2, 86400, "A day", "Escape!")};
        return PushService(std::move(links));
    }
    // The app's life as the game manager and the boot drive it.
    void Boot(PushService& push) {
        push.DeleteLocalPush();
        push.SetSubscribe(true);
    }
    void ToBackground(PushService& push) {
        // Clearing comes first so that a repeated move to the background replaces the reminders
        // instead of doubling them.
        push.DeleteLocalPush();
        push.SetLocalPush();
    }
};

TEST_F(PushServiceTest, SubscribingStoresTheWishAndRegistersTheChannelEitherWay) {
    PushService push = Make();
    push.SetSubscribe(false);
    // Boots the player data afresh instead of reading `players`, so the wish must have reached
    // storage and not just memory.
    EXPECT_FALSE(BootPlayerData().PlayerEntity->Peek().EnableNoti);
    ASSERT_EQ(Notifications().Channels().size(), 1u);
    EXPECT_EQ(Notifications().Channels()[0],
              (NotificationChannel{"quillrun", "Quillrun", "Escape!!", NotificationImportance::High}));
    push.SetSubscribe(true);
    EXPECT_TRUE(BootPlayerData().PlayerEntity->Peek().EnableNoti) << "saved";
    EXPECT_EQ(Notifications().Channels().size(), 1u);
}

TEST_F(PushServiceTest, GoingToTheBackgroundTwiceSchedulesEachReminderOnce) {
    PushService push = Make();
    Boot(push);
    ToBackground(push);
    now += 60;
    ToBackground(push);
    const auto& scheduled = Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // The delay counts from the second move: 1767000000 + 60 + 3600 = 1767003660.
    EXPECT_EQ(scheduled[0].notification,
              (Notification{"Come back!", "The chasers are waiting", "icon_small", now + 3600, 1}));
    EXPECT_EQ(scheduled[1].notification.title, "A day");
    EXPECT_EQ(scheduled[1].channel, "quillrun");
}

TEST_F(PushServiceTest, WithoutTheWishGoingToTheBackgroundCancelsAndSchedulesNothing) {
    PushService push = Make();
    Boot(push);
    ToBackground(push);
    ASSERT_EQ(Notifications().Scheduled().size(), 2u);
    push.SetSubscribe(false);
    // One move covers both rules: the two pending reminders go, and none are added in their place.
    ToBackground(push);
    EXPECT_TRUE(Notifications().Scheduled().empty());
}

TEST_F(PushServiceTest, AReminderFiresAnHourAfterGoingToTheBackgroundUnlessTheAppComesBack) {
    PushService push = Make();
    Boot(push);
    ToBackground(push);
    // One second short of the hour; the next step lands exactly on the due time, which already
    // counts as due.
    now += 3599;
    Notifications().DeliverDue();
    EXPECT_TRUE(Notifications().Displayed().empty());
    now += 1;
    Notifications().DeliverDue();
    ASSERT_EQ(Notifications().Displayed().size(), 1u);
    EXPECT_EQ(Notifications().Displayed()[0].notification.title, "Come back!");

    push.DeleteLocalPush();  // the app comes back: the shown one and the pending one go
    EXPECT_TRUE(Notifications().Displayed().empty());
    EXPECT_TRUE(Notifications().Scheduled().empty());

    ToBackground(push);
    now += 1000;
    push.DeleteLocalPush();  // back before the hour
    // 6000 s have now passed since scheduling, so a reminder left pending would show here.
    now += 5000;
    Notifications().DeliverDue();
    EXPECT_TRUE(Notifications().Displayed().empty());
}

TEST_F(PushServiceTest, TheScheduleOutlivesTheProgram) {
    PushService push = Make();
    Boot(push);
    ToBackground(push);
    Notifications().Reload();  // what the next start of the program reads
    EXPECT_EQ(Notifications().Scheduled().size(), 2u);
    EXPECT_EQ(Notifications().Channels().size(), 1u);
}

TEST_F(PushServiceTest, TheAppAnalyticsSdkStartsOnlyWhenItsDependenciesAreThere) {
    for (const bool available : {true, false}) {
        AppAnalyticsSettings app = settings.appAnalytics;
        app.dependenciesAvailable = available;
        world.System<AppAnalyticsSdk>().Configure(app);
        FirebaseService firebase;
        EXPECT_FALSE(firebase.IsStarted()) << "the check answers later";
        // The fixture sets the check to 0.1 s, so 0.2 s leaves room for its answer to arrive.
        Seconds(0.2);
        EXPECT_EQ(firebase.IsStarted(), available);
    }
}

}  // namespace
}  // namespace quill::test
