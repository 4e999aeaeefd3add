#pragma once
// RoundSetup: the one set-up of a round. It builds a round in the current world from a
// stage-order record and a course asset, over the game's services as they are (Service::...,
// the game manager must exist): the InGame scene, the headless runs, the balance check, the
// benchmarks and the tests all build their rounds here, so they all play the same round.
//
// What it builds, in this order (the order is part of the round: it is the order in which the
// scene's objects are found and updated):
//   the constructor  "Stage" with an empty course, the round canvas with the on-screen joystick,
//                    "InGame" with the round's presenter and view, the spawner, NPC control and
//                    the stage items
//   the course       BuildCourse(stage): the stage's course asset ("Prefabs/Stages/<TemplateName>")
//                    as the first child of "Stage"; the built-in arena only when the asset is
//                    missing. Or Course() to build one in code (tests)
//   the characters   UseTemplateCharacters(): "Prefabs/Characters/Player", "NpcChase",
//                    "NpcEscape"; until then (or when one is missing) plain code-built figures
//   the rig          BuildRig(): the sun, the main camera and the round's cameras, the wall fade
//   the items        InitItems(): the course's pick-ups (after the rig: an indoor course moves
//                    the cameras)
//   the round        Start(side): the stage service's side and order, the NPCs and the player
//                    (steered through the joystick) at the spawn points, the round's presenter
//                    started, the rig (when built) aimed at the player
//
// PrepareCourse(stage, rig) runs the course, characters, rig and items steps as the game does.
//
//   reading   Order / Presenter / Model / View / Stick / RoundCanvas / Player / Character / Characters /
//             Messages ("Clear" / "GameOver" as they were published)

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "master/entities/ParkourStageEntity.h"
#include "master/entities/StageOrderEntity.h"
#include "platform/core/Ref.h"
#include "platform/reactive/Subscription.h"
#include "services/StageService.h"
#include "world/StageRig.h"
#include "world/setup/CourseBuilder.h"

namespace quill {

class CharacterPresenter;
class InGameModel;
class InGamePresenter;
class InGameView;
class Joystick;
class SceneObject;

// The three character templates a round copies its characters from.
struct RoundCharacterTemplates {
    std::shared_ptr<SceneObject> player;
    std::shared_ptr<SceneObject> chaser;
    std::shared_ptr<SceneObject> escaper;

    // "Prefabs/Characters/Player", "NpcChase", "NpcEscape"; nothing when one of them is missing.
    static std::optional<RoundCharacterTemplates> Load();
    // Plain code-built figures: the characters' controller, presenter, animator with every
    // state, and a coloured body for each side.
    static RoundCharacterTemplates Plain();
};

// Whether a round is filmed: the stage rig (cameras, wall fade), or none (a run nobody watches).
enum class RoundRig { None, Cameras };

class RoundSetup {
public:
    static constexpr int kFallbackCourseBoxes = 60;   // the arena that stands in for a missing course

    // Builds the round's fixed parts in the current world for the stage-order record `order`.
    // `courseYawDegrees` turns a course built in code (an adopted asset keeps its own turn).
    explicit RoundSetup(const StageOrderEntity& order, float courseYawDegrees = 0);
    ~RoundSetup();
    RoundSetup(const RoundSetup&) = delete;
    RoundSetup& operator=(const RoundSetup&) = delete;

    // ---- Before Start ------------------------------------------------------------------------
    // The game's steps: BuildCourse(stage), UseTemplateCharacters, BuildRig when `rig` asks for
    // it, InitItems. False when the arena stood in for the course.
    bool PrepareCourse(const ParkourStageEntity* stage, RoundRig rig);
    // The course asset of `stage` as the first child of "Stage"; the built-in arena of
    // kFallbackCourseBoxes boxes when `stage` is null or its asset is missing (false then).
    bool BuildCourse(const ParkourStageEntity* stage);
    // The course asset of `stage` ("Prefabs/Stages/<TemplateName>"); nullptr when there is none.
    static const SceneObject* CourseAsset(const ParkourStageEntity* stage);
    CourseBuilder& Course() { return course_; }
    // The characters as the templates give them; false, keeping the current ones, when one of
    // the templates is missing.
    bool UseTemplateCharacters();
    void UseCharacters(RoundCharacterTemplates templates) { characters_ = std::move(templates); }
    void BuildRig();
    // The course's items show the gimmicks reaching `season` brings instead of the player's
    // (a chosen stage: for this round only, the player record is left as it is). Before InitItems.
    void ShowSeasonGimmicks(int32_t season) { shownSeason_ = season; }
    void InitItems();
    StageOrderEntity& Order() { return order_; }      // LimitTime, PlayerEscapeTouchTime, ...

    // ---- The round ---------------------------------------------------------------------------
    // Places the NPCs and the player at the spawn points and starts the round as `side`.
    void Start(StartType side);
    // The game scene's way (its stage play flow places the characters and starts the round
    // itself): the spawner gets the character templates, the player stands in the scene,
    // steered through the joystick, and the rig (when built) is aimed at it.
    void PlaceCharacters();
    // The canvas of the round's screen (the screens put the round's popups on it:
    // InGameView::SetPopups).
    SceneObject* RoundCanvas() const { return canvas_.Get(); }

    // ---- Reading -----------------------------------------------------------------------------
    const StageOrderEntity& Order() const { return order_; }
    InGamePresenter& Presenter() const;
    InGameModel& Model() const;
    InGameView& View() const;
    Joystick& Stick() const;
    const std::optional<StageRig>& Rig() const { return rig_; }
    CharacterPresenter* Player() const;
    CharacterPresenter* Character(int id) const;                 // by CharacterID
    std::vector<CharacterPresenter*> Characters() const;         // id order
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    void BuildScreen();
    void GiveSpawnerTemplates() const;
    void CreatePlayer() const;
    void AimRig() const;

    StageOrderEntity order_;
    CourseBuilder course_;
    RoundCharacterTemplates characters_;
    Ref<SceneObject> roundObject_;
    Ref<SceneObject> canvas_;
    Ref<Joystick> joystick_;
    std::optional<StageRig> rig_;
    std::optional<int32_t> shownSeason_;
    std::vector<std::string> messages_;
    Subscription messageStream_;
};

}  // namespace quill
