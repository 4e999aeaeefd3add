// The per-frame digest of a round: the same frame gives the same digest whatever the order the
// characters come in; the smallest move or a change of state gives another.
#include "RoundFixture.h"

#include <algorithm>
#include <cmath>

#include "round/RoundDigest.h"

namespace quill {
namespace {

using S = CharacterStateType;

class RoundDigestTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        scene->Course().EscaperSpawnPoint({0, 0, 0});
        scene->Course().ChaserSpawnPoint({5, 0, 5});
        scene->SetLineUp(1, 2);
        StartRound(StartType::Escape);
    }
    uint64_t Digest() { return RoundDigest::DigestOf(scene->Characters()); }
};

TEST_F(RoundDigestTest, TakesTheCharactersByIdWhateverTheOrderTheyComeIn) {
    std::vector<CharacterPresenter*> reversed = scene->Characters();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(RoundDigest::DigestOf(reversed), Digest());
}

TEST_F(RoundDigestTest, TheSmallestMoveOrAChangeOfStateChangesIt) {
    const uint64_t before = Digest();
    Transform& player = *scene->Player()->GetTransform();
    const Vector3 at = player.Position();
    player.SetPosition({std::nextafter(at.x, 1e9f), at.y, at.z});
    const uint64_t moved = Digest();
    EXPECT_NE(moved, before);
    player.SetPosition(at);
    EXPECT_EQ(Digest(), before);
    Player().SetState(S::Vault);
    EXPECT_NE(Digest(), before);
    EXPECT_NE(RoundDigest::DigestOfCharacter(Player(), at), RoundDigest::DigestOfCharacter(Npc(1), at));
}

}  // namespace
}  // namespace quill
