#include <gtest/gtest.h>

#include "round/CharacterTransform.h"
#include "world/PlayerCommenter.h"
#include "round/RoundFixture.h"

namespace quill {
namespace {

// A running round (comment distance 3, interval 5 s in the test balance), a stand-in player at
// the origin and two chasers whose distance the test sets.
class PlayerCommenterTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        StartRound(StartType::Escape);
        SkipCountdown();
        me_ = SceneObject::Create("Me")->GetTransform();
        for (CharacterTransform*& chaser : chasers_) {
            SceneObject* object = SceneObject::Create("Chaser");
            chaser = object->AddComponent<CharacterTransform>();
            chaser->Transform = object->GetTransform();
        }
        commenter_.Init(*me_);
    }
    // One frame of the player's presenter: the nearest chaser at `distance`.
    void Check(CharacterTransform* nearest, float distance) {
        nearest->Transform->SetPosition({distance, 0, 0});
        commenter_.SetNearestCharaTransform(nearest);
        commenter_.CheckNearestCharaDistance();
        Frames();
    }
    bool Commented() const { return scene->View().IsCommentShown(); }

    Transform* me_ = nullptr;
    CharacterTransform* chasers_[2] = {nullptr, nullptr};
    PlayerCommenter commenter_;
};

TEST_F(PlayerCommenterTest, ANearMissIsPraisedOnceWithinTheInterval) {
    Check(chasers_[0], 5);
    Check(chasers_[0], 2);    // inside the comment distance
    EXPECT_FALSE(Commented()) << "not until the chaser falls back";
    Check(chasers_[0], 4);
    EXPECT_TRUE(Commented());
    EXPECT_FALSE(commenter_.CanShowComment());
    Seconds(2);               // the comment has gone; a second near miss within 5 s
    ASSERT_FALSE(Commented());
    Check(chasers_[0], 2);
    Check(chasers_[0], 4);
    EXPECT_FALSE(Commented()) << "within good_comment_interval";
    Seconds(3.5);
    EXPECT_TRUE(commenter_.CanShowComment());
    Check(chasers_[0], 2);
    Check(chasers_[0], 4);
    EXPECT_TRUE(Commented());
}

TEST_F(PlayerCommenterTest, SwitchingTheNearestChaserResetsTheNearMiss) {
    Check(chasers_[0], 2);    // the first chaser came close...
    Check(chasers_[1], 4);    // ...but now the second is the nearest, beyond the distance
    EXPECT_FALSE(Commented()) << "the new chaser has to come within range first";
    Check(chasers_[1], 2);
    Check(chasers_[1], 4);
    EXPECT_TRUE(Commented());
}

}  // namespace
}  // namespace quill
