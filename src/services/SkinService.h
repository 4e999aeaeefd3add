#pragma once
// Questions about skins. This is the part the round asks: the master record of a skin by id.
// Ownership, draws and releases join this class with the skin service itself.

#include <cstdint>

#include "master/entities/SkinEntity.h"

namespace quill {

class SkinService {
public:
    // The first master skin with this id, or nullptr.
    const SkinEntity* GetSkinEntity(int32_t skinId) const;
};

}  // namespace quill
