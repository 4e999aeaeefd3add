/*
 * Folds character ids, states and positions into one 64-bit number. Each field goes byte by byte
 * into a running hash, so the order of fields and of characters affects the result.
 */
#include "round/RoundDigest.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Transform.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"

namespace quill::RoundDigest {
namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Hashes the object's raw bytes, so T should have no padding; 0.0f and -0.0f compare equal yet
// give different hashes.
template <class T>
uint64_t Mix(uint64_t hash, const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const unsigned char b : bytes) hash = (hash ^ b) * kFnvPrime;
    return hash;
}

uint64_t MixCharacter(uint64_t hash, const CharacterModel& model, Vector3 position) {
    hash = Mix(hash, static_cast<int32_t>(model.CharacterID));
    hash = Mix(hash, static_cast<int32_t>(model.CurrentStateType.Value()));
    hash = Mix(hash, position.x);
    hash = Mix(hash, position.y);
    return Mix(hash, position.z);
}

}  // namespace

uint64_t DigestOfCharacter(const CharacterModel& model, Vector3 position) {
    return MixCharacter(kFnvOffset, model, position);
}

uint64_t DigestOf(const std::vector<CharacterPresenter*>& characters) {
    // Null entries and characters without a model are left out; with nobody left the digest is
    // just kFnvOffset.
    std::vector<const CharacterPresenter*> byId;
    byId.reserve(characters.size());
    for (const CharacterPresenter* c : characters)
        if (c != nullptr && c->Model) byId.push_back(c);
    // Ids need to be distinct, as std::sort may leave equal ones in either order and so change the
    // digest.
    std::sort(byId.begin(), byId.end(), [](const CharacterPresenter* a, const CharacterPresenter* b) {
        return a->Model->CharacterID < b->Model->CharacterID;
    });
    uint64_t hash = kFnvOffset;
    for (const CharacterPresenter* c : byId) hash = MixCharacter(hash, *c->Model, c->GetTransform()->Position());
    return hash;
}

}  // namespace quill::RoundDigest
