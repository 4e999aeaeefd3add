#pragma once
// RoundDigest: a 64-bit fingerprint of one frame of a round — every character's id, state and
// position (the exact bits of its coordinates), in id order. Two runs of a round agree frame
// by frame exactly when their digests do, so a record that keeps one per frame lets its replay
// name the first frame that differs; the player's own digest tells whether the player differs
// there. Cheap: a handful of bytes per character through FNV-1a.
//
//   DigestOf(characters)        the frame's digest over the given characters
//   DigestOfCharacter(model, p) one character's digest (its id, state and position p)

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace quill {

class CharacterPresenter;
class CharacterModel;

namespace RoundDigest {

uint64_t DigestOfCharacter(const CharacterModel& model, Vector3 position);
// `characters` in any order; the digest takes them by id.
uint64_t DigestOf(const std::vector<CharacterPresenter*>& characters);

}  // namespace RoundDigest
}  // namespace quill
