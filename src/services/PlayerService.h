#pragma once
// The player's progress and settings. This is the part the round reads: the display name, the
// equipped skin, the power enhancement level and the keys. The player record behind these
// values, and every other operation, join this class with the player service itself.

#include <cstdint>
#include <string>

namespace quill {

class PlayerService {
public:
    const std::string& PlayerName() const { return playerName_; }
    int32_t PlayerSkinId() const { return playerSkinId_; }
    int32_t PowerEnhanceLevel() const { return powerEnhanceLevel_; }
    int32_t Key() const { return key_; }

    void SetPlayerName(std::string name) { playerName_ = std::move(name); }
    void SetPlayerSkinId(int32_t skinId) { playerSkinId_ = skinId; }
    void SetPowerEnhanceLevel(int32_t level) { powerEnhanceLevel_ = level; }
    void SetKey(int32_t num) { key_ = num; }

private:
    std::string playerName_;
    int32_t playerSkinId_ = 0;
    int32_t powerEnhanceLevel_ = 1;  // set to 1 at boot when 0
    int32_t key_ = 0;
};

}  // namespace quill
