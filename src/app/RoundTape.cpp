/*
 * Sits between the stick and the round, and fills a RoundRecord as play goes on. Read notes the
 * stick value handed to the round, and LateUpdate adds the digest of the frame; with an expected
 * record set, Read answers from that record instead. FirstDifference then walks two such records
 * side by side. Begin belongs before the first noted frame, because it replaces the whole record
 * taken so far.
 */
#include "app/RoundTape.h"

#include <algorithm>
#include <set>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/RoundDigest.h"
#include "round/RunningRound.h"

namespace quill {

void RoundTape::Begin(RoundRecord header) { taken_ = std::move(header); }

void RoundTape::Awake() { PlayerStick::SetTap(this); }

void RoundTape::OnDestroy() {
    // Another tape may have installed itself since; its tap must stay. The same test makes the
    // second call, from the destructor, harmless.
    if (PlayerStick::Tap() == this) PlayerStick::SetTap(nullptr);
}

RoundTape::~RoundTape() { OnDestroy(); }

Vector2 RoundTape::Read(long long frame, Vector2 stick) {
    const Vector2 used = expected_ ? expected_->StickAt(frame) : stick;
    taken_.NoteStick(frame, used);
    return used;
}

void RoundTape::LateUpdate() {
    const InGameModel* round = InGameInstance::Model();
    if (round == nullptr || !RunningRound::IsPlaying()) return;
    // Looked up on the first frame of play that has characters with a model, then kept as plain
    // pointers, so these characters must live as long as play goes on.
    if (characters_.empty()) {
        for (CharacterPresenter* character : World::Current().FindObjectsOfType<CharacterPresenter>(true))
            if (character->Model) characters_.push_back(character);
        if (InGameInstance::I) player_ = InGameInstance::I->PlayerPresenter.Get();
    }
    FrameDigest digest;
    digest.all = RoundDigest::DigestOf(characters_);
    if (player_ != nullptr && player_->Model)
        digest.player = RoundDigest::DigestOfCharacter(*player_->Model, player_->GetTransform()->Position());
    taken_.digests[round->FrameCount()] = digest;
}

RecordDifference FirstDifference(const RoundRecord& expected, const RoundRecord& taken) {
    std::set<long long> frames;
    for (const auto& [frame, digest] : expected.digests) frames.insert(frame);
    for (const auto& [frame, digest] : taken.digests) frames.insert(frame);
    RecordDifference difference;
    for (const long long frame : frames) {
        const auto was = expected.digests.find(frame);
        const auto is = taken.digests.find(frame);
        const bool both = was != expected.digests.end() && is != taken.digests.end();
        // A frame that one record lacks counts as a difference for both results; testing `both`
        // first also keeps the end iterators from being read.
        if (difference.firstFrame < 0 && (!both || !(was->second == is->second))) difference.firstFrame = frame;
        if (difference.firstPlayerFrame < 0 && (!both || was->second.player != is->second.player))
            difference.firstPlayerFrame = frame;
        // A player difference is also a difference of the whole digest, so firstFrame is set by
        // now. If the whole digest parts at 46 and the player's at 50, the loop ends at 50 with
        // both.
        if (difference.firstPlayerFrame >= 0) break;
    }
    return difference;
}

}  // namespace quill
