#pragma once
// TestRound: the round of a test, built as the game builds one (RoundSetup) over a boot-less
// game (BootlessGame) whose master tables are the arena balance (RoundBalance): its parameters,
// words and NPC records, one chaser and one escaper slot, plain code-built characters, and the
// round's popups (InGamePopups) on its canvas. A test
// builds its course in code (Course()), changes settings, starts the round and steps frames.
//
//   settings    SetParam / SetFlag / Order / SetLineUp / SetAdService / OwnGimmicks (before Start)
//   course      Course(); UseTemplateCharacters for the game's character templates
//   the round   Start(side); Setup() is the round's RoundSetup (for RoundReport, NpcAutopilot)
//   steering    Steer / ReleaseStick (the player, through the joystick); NpcSteer
//   reading     Presenter / Model / View / Player / Character / Characters / Messages

#include <memory>
#include <string>
#include <vector>

#include "app/VelGameManager.h"
#include "app/autoplay/BootlessGame.h"
#include "app/autoplay/RoundBalance.h"
#include "bot/NpcAutopilot.h"
#include "platform/input/Input.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameView.h"
#include "screens/ingame/InGamePopups.h"
#include "world/setup/RoundSetup.h"

namespace quill {

class TestRound {
public:
    static constexpr float kStickRadius = 100;           // RoundSetup's joystick
    static inline const Vector2 kStickCentre{320, 300};  // where the test's finger goes down

    explicit TestRound(float courseYawDegrees = 0)
        : game_(RoundBalance::Tables()), setup_(RoundBalance::Order(), courseYawDegrees) {
        SetLineUp(1, 1);
        // The round's popups (chase offer, half time) on its canvas, as the InGame scene puts them.
        setup_.View().SetPopups(InGamePopups::Build(*setup_.RoundCanvas()));
    }

    // ---- Settings (before Start) -----------------------------------------------------------
    void SetParam(const std::string& key, float value) { game_.SetParam(key, value); }
    void SetFlag(const std::string& key, bool on) { game_.SetFlag(key, on); }
    StageOrderEntity& Order() { return setup_.Order(); }
    // NPC slots of the stage: chasers and escapers (the player takes one slot of its side).
    void SetLineUp(int chasers, int escapers) { game_.SetLineUp(Order().StageId, chasers, escapers); }
    void SetAdService(std::shared_ptr<AdService> ads) { game_.SetAdService(std::move(ads)); }
    GimmickService& OwnGimmicks() { return game_.OwnGimmicks(); }
    VelGameManager& Manager() const { return game_.Manager(); }
    VelDataManagerModel& Master() const { return game_.Master(); }
    PlayerEntity& PlayerRecord() const { return game_.PlayerRecord(); }
    CourseBuilder& Course() { return setup_.Course(); }
    bool UseTemplateCharacters() { return setup_.UseTemplateCharacters(); }
    RoundSetup& Setup() { return setup_; }

    // ---- The round -------------------------------------------------------------------------
    // The line-up follows the order's stage; places the characters and starts the round as `side`.
    void Start(StartType side) {
        for (auto& row : Master().ParkourNpcAppearList) row.StageId = Order().StageId;
        setup_.Start(side);
    }

    // ---- Steering --------------------------------------------------------------------------
    // Holds the joystick pushed that way (from the next frame).
    void Steer(Vector2 direction) {
        InputSystem& input = Input::System();
        if (!stickHeld_) input.PointerDown(0, kStickCentre);
        stickHeld_ = true;
        const float length = direction.Magnitude();
        const Vector2 offset = length > 1 ? direction * (1 / length) : direction;
        input.PointerMove(0, kStickCentre + offset * kStickRadius);
    }
    void ReleaseStick() {
        if (!stickHeld_) return;
        stickHeld_ = false;
        Input::System().PointerUp(0, kStickCentre);
    }
    static void NpcSteer(CharacterPresenter& npc, Vector2 direction) { NpcAutopilot::Steer(npc, direction); }

    // ---- Reading ---------------------------------------------------------------------------
    InGamePresenter& Presenter() const { return setup_.Presenter(); }
    InGameModel& Model() const { return setup_.Model(); }
    InGameView& View() const { return setup_.View(); }
    CharacterPresenter* Player() const { return setup_.Player(); }
    CharacterPresenter* Character(int id) const { return setup_.Character(id); }
    std::vector<CharacterPresenter*> Characters() const { return setup_.Characters(); }
    const std::vector<std::string>& Messages() const { return setup_.Messages(); }

private:
    BootlessGame game_;
    RoundSetup setup_;
    bool stickHeld_ = false;
};

// The character's model shortcut.
inline CharacterModel& ModelOf(CharacterPresenter& character) { return *character.Model; }

}  // namespace quill
