#pragma once
// GimmickService: the course gimmicks the player owns. This is the part the stage items read:
// the owned gimmicks at round set-up. Unlocking and the unlock schedule join this class with
// the gimmick service itself.

#include <vector>

#include "master/entities/ParkourGimmickEntity.h"

namespace quill {

class GimmickService {
public:
    // The gimmicks the player owns, in the order they are held.
    std::vector<const ParkourGimmickEntity*> GetPlayerUnlockGimmickList() const;

    std::vector<ParkourGimmickEntity> OwnedGimmicks;  // what the player record holds
};

}  // namespace quill
