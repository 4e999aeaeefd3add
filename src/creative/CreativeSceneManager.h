#pragma once
// CreativeSceneManager: runs the scene "Creative", the promotional recording scene. On its
// scene's load (Start) it
//   1. starts the round controller without a stage order (in creative mode it stops after the
//      round model) and holds the round in Ready;
//   2. initialises the player (SetPlayer: the object tagged "Player", then CreativePlayer) and
//      every chaser (SetChaseNpc: the objects tagged "NpcChase", then CreativeNpc) — before the
//      opening, so the characters' ready state does not stop the opening's run;
//   3. plays the opening: the three opening actors run ("Run") along world z by
//      -`openingDistance_` over `openingDuration_` s, linearly; play starts when the doctor's
//      run ends. TransitionDuration (0.8 s) before that the playing camera comes on, the
//      opening lights go out, the actors come down to height 0 and the doctor and nurse shrink
//      to `characterScale_`; IsFinishOpening is set when the nurse's shrinking ends.
// GameOver (a doctor's catch): the round state Lose and the game-over camera on.

#include <vector>

#include "common/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace quill {

class InGamePresenter;
class SceneObject;
class Transform;

class CreativeSceneManager final : public SceneSingleton<CreativeSceneManager> {
    QUILL_COMPONENT(CreativeSceneManager)
public:
    static constexpr float TransitionDuration = 0.8f;

    Ref<InGamePresenter> presenter_;
    Ref<Transform> openingPlayer_;
    Ref<Transform> openingDoctor_;
    Ref<Transform> openingNurse_;
    float openingDistance_ = 10;
    float openingDuration_ = 3;
    Ref<SceneObject> playingCam_;
    Ref<SceneObject> gameOverCam_;
    std::vector<Ref<SceneObject>> openingLights_;
    bool IsFinishOpening = false;
    Vector3 characterScale_{0.5f, 0.8f, 0.5f};

    void Start() override;
    void SetPlayer();
    void SetChaseNpc();
    void GameOver();
    void RemapReferences(const RefMap& map) override;

private:
    void PlayOpening();
    void EndOpening();
};

}  // namespace quill
