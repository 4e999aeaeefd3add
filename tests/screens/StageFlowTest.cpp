// The stage play flow on a small scene: the flow's presenter and view with the plain result and
// reward popups, a booted game with a few master rows, an ad service that records what is asked
// of it, and no round (the tests publish "Clear" and "GameOver" themselves).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalEventName.h"
#include "common/GlobalSoundName.h"
#include "common/Service.h"
#include "common/VelAudioManager.h"
#include "common/VelResource.h"
#include "monetization/AdService.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "screens/flow/FlowPopups.h"
#include "screens/flow/GlobalInGamePresenter.h"
#include "screens/UiBuild.h"
#include "screens/flow/GlobalInGameView.h"
#include "services/StageService.h"
#include "support/PopupTestSupport.h"

namespace quill {
namespace {

// Records every full-screen ad asked for; none is ever on screen, so each fails at once. A
// rewarded video succeeds when `videosSucceed` is set.
class RecordingAds final : public AdService {
public:
    explicit RecordingAds(Links links) : AdService(std::move(links)) {}
    int interstitials = 0;
    bool videosSucceed = false;
    bool interstitialNeverReports = false;   // shown, and then never closes nor fails
    void ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow) override {
        // Counted before the outcome, so the number tells how often an ad was asked for, not how
        // often one was shown.
        ++interstitials;
        if (interstitialNeverReports) {
            if (onWillShow) onWillShow();
            // Neither onSuccess nor onFailed is called, which leaves the flow waiting as with an
            // ad that hangs.
            return;
        }
        if (onFailed) onFailed();
    }
    void ShowRewardVideoAd(Callback onSuccess, Callback, Callback onWillShow) override {
        // Without a video nothing is called, not even the failure callback, so the popup that
        // asked stays as it was.
        if (!videosSucceed) return;
        if (onWillShow) onWillShow();
        if (onSuccess) onSuccess();
    }
};

class StageFlowTest : public test::PopupTest {
protected:
    void Boot(std::vector<ParameterEntity> parameters, std::vector<ABTestEntity> flags = {}, bool showAds = false) {
        VelGameManager::Collaborators with = manager->GetCollaborators();
        with.MakeAdService = [this] {
            AdService::Links links;
            links.Param = manager->ParameterService.get();
            auto made = std::make_shared<RecordingAds>(links);
            ads = made.get();
            return made;
        };
        manager->SetCollaborators(with);
        for (int id = 1; id <= 6; ++id) data.model.StageOrderList.push_back(test::Order(id, 1));
        for (StageOrderEntity& order : data.model.StageOrderList) {
            // One clear credits one normal-skin point, so a threshold of 3 is reached with the
            // third clear; no item points are given.
            order.NormalSkinParameter = 1;
            order.ItemParameter = 0;
            order.IsShowAds = showAds;
        }
        data.model.StageList = {test::Course(1)};
        data.model.ParkourSeasonList = {test::Season(1, 3, 1), test::Season(2, 3, 2)};
        data.model.ParkourGimmickList = {test::Gimmick(1), test::Gimmick(2)};
        // Skins 1, 3 and 4 are normal and 2 is an item skin; with 1 and 2 owned, 3 is the next
        // normal one to offer.
        data.model.SkinList = {test::Skin(1, SkinType::Normal, 1), test::Skin(2, SkinType::Item, 1),
                               test::Skin(3, SkinType::Normal, 2), test::Skin(4, SkinType::Normal, 3)};
        data.model.ABTestList = std::move(flags);
        data.model.ParameterList = std::move(parameters);
        BootConsent("Asia/Tokyo");
        RegisterFlowStandIns(BuiltInRegistry());
    }

    // One load of the scene: the flow with the plain popups under a canvas (no round, no home).
    void Load() {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        SceneObject* object = SceneObject::Create("GlobalInGame");
        view = object->AddComponent<GlobalInGameView>();
        // The references that a scene file would hold are set by hand, and the presenter gets its
        // view and callback before the first frame runs.
        view->clearPopup_ = Place(*canvas, kClearPopupResource);
        view->gameOverPopup_ = Place(*canvas, kGameOverPopupResource);
        view->gimmickPopup_ = Place(*canvas, kGimmickPopupResource);
        Button* escape = UiBuild::AddButton(*canvas, "InterstitialEscapeButton", "X", {80, 80}, {250, 500}, {1, 0, 0, 1}).button;
        escape->Owner()->SetActive(false);
        view->interstitialEscapeButton_ = escape;
        flow = object->AddComponent<GlobalInGamePresenter>();
        flow->view_ = view;
        // Adds one entry when a pass ends; the list keeps growing over several loads in a test, so
        // the helpers compare sizes.
        flow->settings.onPassEnded = [this](const FlowPass& pass) { passes.push_back(pass); };
        Frames(1);
    }
    Ref<ResultPopup> Place(SceneObject& canvas, const char* resource) {
        SceneObject* popup = world->Instantiate(*LoadBuiltInTemplate(resource), canvas.GetTransform());
        popup->SetActive(false);
        return Ref<ResultPopup>(popup->GetComponent<ResultPopup>());
    }

    // Taps a button as a finger does, and lets the popups' animations run.
    void Tap(Button* button) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test goes on to its next line.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner()->ActiveInHierarchy()) << button->Owner()->Name();
        UiSystem& ui = world->System<UiSystem>();
        ui.Tap(ui.ScreenCenter(*button->Owner()), 3);
        AnimationEnds();
    }
    // The open reward popup, if any.
    RewardPopup* Reward() {
        // A popup that is sliding out still exists, so it is skipped; otherwise a tap could go to
        // one already answered.
        for (RewardPopup* popup : world->FindObjectsOfType<RewardPopup>())
            if (!popup->IsHiding()) return popup;
        return nullptr;
    }
    // Publishes the round's end and answers every popup with its plain way on (next, close).
    void EndRound(const char* result) {
        MessageBroker::Default().Publish(result);
        // The count is read after Publish returns, so the pass has to end later, through the
        // popups answered here.
        AnswerToTheEnd(passes.size());
    }
    void AnswerToTheEnd(size_t before) {
        // A step lets the animations finish and answers at most one popup, reward popups first.
        // The limit of 12 turns a sequence that hangs into a failure below instead of an endless
        // loop.
        for (int step = 0; step < 12 && passes.size() == before; ++step) {
            AnimationEnds();
            if (RewardPopup* reward = Reward()) {
                shown.push_back(reward->Owner()->Name());
                Tap(reward->freeGetBtn_ && reward->freeGetBtn_->Owner()->ActiveInHierarchy() ? reward->freeGetBtn_.Get()
                                                                                            : reward->closeBtn_.Get());
                continue;
            }
            // No reward popup is open, so the first result popup with a visible next button is
            // tapped; the search starts afresh in the next step, as the tap may have changed what
            // is there.
            for (ResultPopup* popup : world->FindObjectsOfType<ResultPopup>())
                if (popup->nextBtn_ && popup->nextBtn_->Owner()->ActiveInHierarchy()) {
                    Tap(popup->nextBtn_.Get());
                    break;
                }
        }
        ASSERT_EQ(passes.size(), before + 1) << "the result sequence did not end";
        world->RunFrames(2, test::kFrame);  // the scene reload (to a scene not registered here)
    }

    PlayerEntity& Record() { return Player(); }

    RecordingAds* ads = nullptr;
    GlobalInGameView* view = nullptr;
    GlobalInGamePresenter* flow = nullptr;
    std::vector<FlowPass> passes;
    std::vector<std::string> shown;
};

TEST_F(StageFlowTest, TheFirstClearEndsTheTutorialAndMovesToStageTwo) {
    Boot({});
    ASSERT_EQ(Record().CurrentStageNum, 1);
    ASSERT_TRUE(Record().IsTutorial);
    Load();
    EndRound(GlobalEventName::Clear);
    EXPECT_EQ(Record().CurrentStageNum, 2);
    EXPECT_FALSE(Record().IsTutorial);
    EXPECT_EQ(passes.back().stageBefore, 1);
    EXPECT_EQ(passes.back().stageAfter, 2);
    // The clear popup comes first; further popups may follow it, so only the front is compared.
    EXPECT_EQ(passes.back().popups.front(), "ClearPopup");
}

TEST_F(StageFlowTest, TheHomeScreenPlaysTheHomeLoopUntilTheRoundStarts) {
    Boot({});
    Load();
    VelAudioManager* audio = AudioManager::I();
    ASSERT_NE(audio, nullptr);
    AudioSource* music = audio->BgmSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, VelResource::LoadAudioClip(std::string("Sounds/BGM/") + GlobalBGMName::Home));
    flow->GameStart();
    EXPECT_FALSE(music->IsPlaying()) << "the round plays its own loop after the count-down";
}

TEST_F(StageFlowTest, GameOversInARowOfferTheInterstitialOnEverySecondAndAClearResetsTheCount) {
    Boot({test::Param("show_gameover_ads_interval", 2)});
    std::vector<int> asked;
    for (const char* result : {"GameOver", "GameOver", "GameOver", "GameOver", "Clear", "GameOver", "GameOver"}) {
        // A new flow is built for each round, so the count of game overs in a row has to outlive
        // the scene.
        Load();
        EndRound(result);
        asked.push_back(ads->interstitials);
    }
    // The figures are running totals with an interval of 2: game overs one to four give 0, 1, 1,
    // 2. The clear asks for none and resets the count, so the next game over is a first one (2)
    // and the one after it a second (3).
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(Record().CurrentStageNum, 2);   // a game over keeps the stage
}

TEST_F(StageFlowTest, PlayAgainKeepsTheStageAndShowsNoRewardPopup) {
    // The threshold is 1, so the single point from this clear would already bring the skin popup
    // if playing again did not hold it back. The flag row is for the new result layout, whose
    // play-again button is tapped below.
    Boot({test::Param("show_normal_skin_popup_by_gift_param", 1)}, {[] {
             ABTestEntity row;
             row.Id = 1;
             row.Keyword = "test_new_result_ui";
             row.IsTest = true;
             return row;
         }()});
    Load();
    MessageBroker::Default().Publish(GlobalEventName::Clear);
    AnimationEnds();
    Tap(view->clearPopup_->newPlayAgainBtn_.Get());
    AnimationEnds();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(Record().CurrentStageNum, 1);
    EXPECT_EQ(passes[0].popups, (std::vector<std::string>{"ClearPopup"}));
    EXPECT_FALSE(Service::Stage().IsPlayAgain);   // cleared for the next pass
    EXPECT_EQ(Record().PlayerNormalSkinParamCount, 1);  // what the clear credited stays
}

TEST_F(StageFlowTest, ASkipLevelVideoAfterAGameOverMovesToTheNextStage) {
    Boot({}, {[] {
             ABTestEntity row;
             row.Id = 1;
             row.Keyword = "test_new_result_ui";
             row.IsTest = true;
             return row;
         }()});
    Load();
    MessageBroker::Default().Publish(GlobalEventName::GameOver);
    AnimationEnds();
    Button* skip = view->gameOverPopup_->newSkipLevelBtn_.Get();
    Tap(skip);   // no video: the popup stays
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(Record().CurrentStageNum, 1);
    ads->videosSucceed = true;
    Tap(skip);
    // Zero passes had ended before the skip, and no new result is published, so EndRound would not
    // fit here.
    AnswerToTheEnd(0);   // the gimmick popup follows
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(Record().CurrentStageNum, 2);
    EXPECT_FALSE(Service::Stage().IsSkipStage);
}

TEST_F(StageFlowTest, WithNoInterstitialToShowTheClearPopupComesAtOnce) {
    Boot({test::Param("show_ad_cancel_button_time", 2)}, {}, true);
    Load();
    MessageBroker::Default().Publish(GlobalEventName::Clear);
    // No frame has run since the publish: the ad fails inside the request and the popup opens in
    // the same call.
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_TRUE(view->clearPopup_->Owner()->ActiveSelf());
}

TEST_F(StageFlowTest, AnInterstitialThatNeverReportsBackIsLeftThroughTheEscapeButton) {
    Boot({test::Param("show_ad_cancel_button_time", 2)}, {}, true);
    ads->interstitialNeverReports = true;
    Load();
    MessageBroker::Default().Publish(GlobalEventName::Clear);
    world->RunFrames(45, test::kFrame);   // 1.5 s: the button is not armed yet
    Button* escape = view->interstitialEscapeButton_.Get();
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_FALSE(escape->Owner()->ActiveSelf());
    EXPECT_FALSE(view->clearPopup_->Owner()->ActiveSelf());
    // 30 more frames make 75 in all, or 2.5 s, past the 2 s after which the button appears.
    world->RunFrames(30, test::kFrame);
    ASSERT_TRUE(escape->Owner()->ActiveSelf());
    Tap(escape);
    EXPECT_FALSE(escape->Owner()->ActiveSelf());
    EXPECT_TRUE(view->clearPopup_->Owner()->ActiveSelf());
    AnswerToTheEnd(0);
    EXPECT_EQ(passes.size(), 1u);
}

TEST_F(StageFlowTest, TheTreasureBoxOpensWithThreeKeysAndTakesThem) {
    struct Case {
        int keys;
        bool opens;
        int keysAfter;
    };
    // 2 keys are too few and stay; 3 open the box and leave 0. With 5 the count also drops to 0,
    // so all keys are taken and not just three.
    for (const Case c : {Case{2, false, 2}, Case{3, true, 0}, Case{5, true, 0}}) {
        SCOPED_TRACE(c.keys);
        // The game is booted once and shared by the three cases. The skin threshold of 7 lies
        // above the three points their clears give, so no skin popup comes between.
        if (manager == nullptr || !manager->IsInitialized) Boot({test::Param("show_normal_skin_popup_by_gift_param", 7)});
        Record().Key = c.keys;
        shown.clear();
        Load();
        EndRound(GlobalEventName::Clear);
        const std::vector<std::string>& popups = passes.back().popups;
        EXPECT_EQ(std::find(popups.begin(), popups.end(), "SelectBoxPopup") != popups.end(), c.opens);
        EXPECT_EQ(Record().Key, c.keysAfter);
    }
}

TEST_F(StageFlowTest, TheNormalSkinPopupComesAfterEveryThirdClearAndTheFirstIsFree) {
    Boot({test::Param("show_normal_skin_popup_by_gift_param", 3), test::Param("is_give_first_skin", 1)});
    // The two default skins of a first boot (the new record holds one already).
    if (Service::Skin().GetPlayerSkinListCount() < 2) Service::Skin().CreatePlayerSkin(2);
    ASSERT_EQ(Service::Skin().GetPlayerSkinListCount(), 2);
    std::vector<bool> offered;
    for (int clear = 1; clear <= 6; ++clear) {
        Load();
        EndRound(GlobalEventName::Clear);
        const std::vector<std::string>& popups = passes.back().popups;
        offered.push_back(std::find(popups.begin(), popups.end(), "NormalSkinPopup") != popups.end());
    }
    // Points come one at a time against a threshold of 3, so the offers fall on clears 3 and 6.
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true, false, false, true}));
    // The first offer was the free one, and the skin is equipped.
    EXPECT_TRUE(Service::Skin().IsPlayerUnlock(3));
    EXPECT_EQ(Record().PlayerSkinId, 3);
}

TEST_F(StageFlowTest, ClearingTheLastStageOfASeasonUnlocksTheGimmickPromisedForTheNext) {
    Boot({});
    // Season 1 holds stages 1-3; the next gimmick is promised for season 2.
    Service::Stage().NowSeasonId = 1;
    // The stage to be cleared equals the last of the season, which makes this clear the season's
    // end.
    Service::Stage().CurrentSeasonLastStageNum = 3;
    Record().CurrentStageNum = 3;
    Record().NextGimmickId = 2;
    Record().NextGimmickSeasonId = 2;
    Record().HasInitGimmick = true;
    Load();
    MessageBroker::Default().Publish(GlobalEventName::Clear);
    // Nothing is tapped and no frame runs after the publish: the unlock is part of handling the
    // clear, before its popup is answered.
    EXPECT_TRUE(Service::Gimmick().IsAutoComplete);
    ASSERT_TRUE(Service::Gimmick().CompleteGimmickEntity);
    EXPECT_EQ(Service::Gimmick().CompleteGimmickEntity->Id, 2);
    EXPECT_TRUE(Service::Gimmick().IsPlayerUnlock(2));
}

// While the clear popup slides out and the gimmick popup slides in, one dimmed backdrop stays
// on the screen: the leaving popup's is hidden, the arriving one's moves against its window.
TEST_F(StageFlowTest, TheDimmedBackdropStaysOnScreenWhileTheGimmickPopupSlidesIn) {
    Boot({});
    Record().NextGimmickId = 2;
    Record().NextGimmickSeasonId = 2;
    Record().HasInitGimmick = true;
    Load();
    MessageBroker::Default().Publish(GlobalEventName::Clear);
    AnimationEnds();
    ResultPopup* clear = view->clearPopup_.Get();
    ResultPopup* gimmick = view->gimmickPopup_.Get();
    ASSERT_TRUE(clear->Owner()->ActiveSelf());
    Transform* clearBg = clear->GetTransform()->Find("Bg");
    Transform* gimmickBg = gimmick->GetTransform()->Find("Bg");
    ASSERT_NE(clearBg, nullptr);
    ASSERT_NE(gimmickBg, nullptr);
    UiSystem& ui = world->System<UiSystem>();
    // Tapped directly rather than through Tap(), which would run the animations to their end and
    // miss the middle of the slide.
    ui.Tap(ui.ScreenCenter(*clear->nextBtn_->Owner()), 3);

    Frames(10);  // about half of the slide
    ASSERT_TRUE(gimmick->Owner()->ActiveSelf());
    ASSERT_TRUE(clear->Owner()->ActiveSelf());
    const float windowX = gimmick->GetTransform()->LocalPosition().x;
    EXPECT_GT(windowX, 1.0f) << "the gimmick popup is still on its way in";
    // The backdrop is a child of the window, so its place on screen is the sum of both: with the
    // window at 300, it has to be at -300 to stand still at 0.
    EXPECT_NEAR(windowX + gimmickBg->LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(clearBg->Owner()->ActiveSelf());

    Frames(20);  // past the end of the slide
    EXPECT_FALSE(clear->Owner()->ActiveSelf());
    // The hidden backdrop is switched back on once the popup has left, or the next showing would
    // lack it.
    EXPECT_TRUE(clearBg->Owner()->ActiveSelf()) << "shown again, the clear popup has its backdrop";
    EXPECT_NEAR(gimmick->GetTransform()->LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(gimmickBg->LocalPosition().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace quill
