#pragma once
// RoundTape: the tape of one round for `--record` and `--replay`. Put on an object of the
// round's scene when the round starts; it installs itself as the round's stick tap
// (round/PlayerStick.h) until it goes.
//
//   recording   each frame of play it notes the exact stick value the round read and the
//               frame's digests (every character, the player alone); Taken() is the record
//   replaying   Replay(expected): the round reads the recorded stick value of each frame
//               instead of the joystick's, and the tape notes the frames as it does recording,
//               so FirstDifference(expected, Taken()) names where the two rounds part

#include <memory>
#include <string>
#include <vector>

#include "app/RoundRecord.h"
#include "platform/core/Component.h"
#include "round/PlayerStick.h"

namespace quill {

class CharacterPresenter;

class RoundTape final : public Component, public PlayerStickTap {
    QUILL_COMPONENT(RoundTape)
public:
    // The header of the record taken (stage, side, seed, driver).
    void Begin(RoundRecord header);
    void Replay(std::shared_ptr<const RoundRecord> expected) { expected_ = std::move(expected); }

    Vector2 Read(long long frame, Vector2 stick) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    ~RoundTape() override;   // a world torn down mid-round leaves no tap behind

    RoundRecord& Taken() { return taken_; }

private:
    RoundRecord taken_;
    std::shared_ptr<const RoundRecord> expected_;
    std::vector<CharacterPresenter*> characters_;   // the round's, looked up once
    CharacterPresenter* player_ = nullptr;
};

// Where two records of a round part: the first frame whose digest of every character differs
// (or that only one has), and the first frame where the player's own digest differs; -1 for
// none.
struct RecordDifference {
    long long firstFrame = -1;
    long long firstPlayerFrame = -1;
    bool Same() const { return firstFrame < 0; }
};
RecordDifference FirstDifference(const RoundRecord& expected, const RoundRecord& taken);

}  // namespace quill
