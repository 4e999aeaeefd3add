#pragma once
// RoundScene: the scene of one round, built in code — the game manager with the services the
// round calls, the master lists of the test NPCs, the round controller with its screen and an
// on-screen joystick, the spawner, NPC lists and stage items, a course and character templates.
// The headless runner, the tests and the benchmark all play rounds through it.
//
//   settings    SetParam / SetFlag / Order / SetLineUp / SetAdService (before Start)
//   course      Course() (built in code, or a course asset by Course().Adopt); UseTemplateCharacters
//   the round   Start(side): places the characters at the spawn points, starts the round
//   steering    Steer / ReleaseStick (the player, through the joystick); NpcSteer
//   reading     Presenter / Model / Player / Character / Messages

#include <memory>
#include <string>
#include <vector>

#include "master/entities/ABTestEntity.h"
#include "master/entities/ParameterEntity.h"
#include "master/entities/StageOrderEntity.h"
#include "platform/core/Math.h"
#include "platform/reactive/Subscription.h"
#include "round/CharacterStateType.h"
#include "world/setup/CourseBuilder.h"
#include "services/StageService.h"

namespace quill {

class AdService;
class CharacterPresenter;
class CharacterModel;
class InGamePresenter;
class InGameModel;
class InGameView;
class Joystick;
class SceneObject;
class VelGameManager;
class VelDataManagerModel;
class PlayerDataStore;
class PlayerEntity;

class RoundScene {
public:
    explicit RoundScene(float courseYawDegrees = 0);
    // The round of a booted game: its game manager, services, player record and master lists
    // are used as they are (the scene replaces none of them), with the stage-order record
    // `order`. Settings that rebuild services (SetParam, SetFlag, SetLineUp, SetAdService) are
    // for the self-contained scene only.
    struct OfBootedGame {};
    RoundScene(OfBootedGame, const StageOrderEntity& order, float courseYawDegrees = 0);
    ~RoundScene();
    RoundScene(const RoundScene&) = delete;
    RoundScene& operator=(const RoundScene&) = delete;

    // ---- Settings (before Start) -----------------------------------------------------------
    void SetParam(const std::string& key, float value);
    void SetFlag(const std::string& key, bool on);           // an A/B flag ("test_half_time", ...)
    StageOrderEntity& Order() { return order_; }             // LimitTime, PlayerEscapeTouchTime
    // NPC slots of the stage: chasers and escapers (the player takes one slot of its side).
    void SetLineUp(int chasers, int escapers);
    void SetAdService(std::shared_ptr<AdService> ads);
    VelGameManager& Manager() const;
    VelDataManagerModel& Master() const;
    PlayerEntity& PlayerRecord() const;                      // the player's record, in memory
    CourseBuilder& Course() { return course_; }
    // The characters as the templates "Prefabs/Characters/Player", "NpcChase" and "NpcEscape"
    // give them (the figures, skins and animations of the game); false, keeping the plain
    // code-built ones, when one of them is missing.
    bool UseTemplateCharacters();

    // ---- The round -------------------------------------------------------------------------
    // Places the NPCs and the player at the spawn points and starts the round as `side`.
    void Start(StartType side);

    // ---- Steering --------------------------------------------------------------------------
    void Steer(Vector2 direction);    // holds the joystick pushed that way (from the next frame)
    void ReleaseStick();
    static void NpcSteer(CharacterPresenter& npc, Vector2 direction);

    // ---- Reading ---------------------------------------------------------------------------
    InGamePresenter& Presenter() const;
    InGameModel& Model() const;
    InGameView& View() const;
    CharacterPresenter* Player() const;
    CharacterPresenter* Character(int id) const;               // by CharacterID
    std::vector<CharacterPresenter*> Characters() const;       // id order
    const std::vector<std::string>& Messages() const { return messages_; }   // "Clear" / "GameOver"

private:
    std::shared_ptr<SceneObject> CharacterTemplate(const char* tag) const;
    void BuildRound();     // the screen, the round controller, the spawner and the templates
    void RebuildABTest();  // the flags are fixed when the service is built

    CourseBuilder course_;
    std::vector<ParameterEntity> parameters_;
    std::vector<ABTestEntity> abTests_;
    std::unique_ptr<PlayerDataStore> players_;
    StageOrderEntity order_;
    SceneObject* managerObject_ = nullptr;
    SceneObject* roundObject_ = nullptr;
    Joystick* joystick_ = nullptr;
    std::shared_ptr<SceneObject> chaserTemplate_;
    std::shared_ptr<SceneObject> escaperTemplate_;
    std::shared_ptr<SceneObject> playerTemplate_;
    std::vector<std::string> messages_;
    Subscription messageStream_;
    bool stickHeld_ = false;
};

// The character's model shortcut.
CharacterModel& ModelOf(CharacterPresenter& character);

}  // namespace quill
