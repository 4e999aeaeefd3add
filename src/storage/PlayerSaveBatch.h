#pragma once
// PlayerSaveBatch: while one lives, the player store holds the saves of its player row and its
// analytics row, and writes each held row once, with its latest values, when the outermost
// batch ends: the several changes of one user action are one commit.
//
//     {
//         const PlayerSaveBatch saves(store);   // or Service::Player().BatchSaves()
//         ... AddToPlayerNormalSkinParamCount, InCreaseCurrentStageNum, ... (each "saves")
//     }                                         // one write of row 1 here
//
// Movable, so a service can hand one out; the list saves are never held.

#include <utility>

namespace quill {

class PlayerDataStore;

class [[nodiscard]] PlayerSaveBatch {
public:
    explicit PlayerSaveBatch(PlayerDataStore& store);
    PlayerSaveBatch(PlayerSaveBatch&& other) noexcept : store_(std::exchange(other.store_, nullptr)) {}
    PlayerSaveBatch(const PlayerSaveBatch&) = delete;
    PlayerSaveBatch& operator=(const PlayerSaveBatch&) = delete;
    PlayerSaveBatch& operator=(PlayerSaveBatch&&) = delete;
    ~PlayerSaveBatch();

private:
    PlayerDataStore* store_;
};

}  // namespace quill
