/*
 * Builds a character's object in one pass of Init and then wires it to the round. The tag of the
 * scene object decides between player and NPC, and that choice selects the input, the movement
 * side, the stage world's parts and the extra effect or marker object. Model is the state the
 * parts share; the trigger, the ray caster and the states get it as a raw pointer, so it must stay
 * alive as long as they use it. After Init, control runs through subscriptions: state changes
 * start the current state, playing frames update it, and the end of the round sends NPCs to
 * Finish.
 */
#include "round/CharacterPresenter.h"

#include "master/ParameterService.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/Timers.h"
#include "platform/ui/Joystick.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterRayCaster.h"
#include "round/CharacterSounds.h"
#include "round/CharacterTransform.h"
#include "round/CharacterTrigger.h"
#include "round/CharacterView.h"
#include "round/IInput.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/InGameUtility.h"
#include "round/LocatorHUD.h"
#include "round/RoundWorld.h"
#include "round/RunningRound.h"
#include "round/states/CatchState.h"
#include "round/states/CaughtState.h"
#include "round/states/ClimbState.h"
#include "round/states/FinishState.h"
#include "round/states/GimmickJumpState.h"
#include "round/states/HigherNormalState.h"
#include "round/states/JumpState.h"
#include "round/states/NormalState.h"
#include "round/states/ReadyState.h"
#include "round/states/VaultState.h"
#include "services/ABTestService.h"
#include "common/Service.h"
#include "services/StageService.h"
#include "common/GlobalInGameTag.h"

namespace quill {
namespace {

// Adds a state component, initialises it and registers it with the model.
template <class State>
State* AddStateComponent(SceneObject& owner, CharacterModel& model, const StateArguments& arg, CharacterStateType type) {
    State* state = owner.AddComponent<State>();
    // The state is initialised before the model learns of it, so a state found through GetState
    // has its arguments already.
    state->Init(arg, type);
    model.AddState(type, state);
    return state;
}

}  // namespace

void CharacterPresenter::Init(int id, int npcId, const std::string& name) {
    SceneObject& owner = *Owner();
    // The tag has to be on the object before Init: it alone settles IsPlayer, and below it also
    // separates chasing NPCs from escaping ones.
    const bool isPlayer = owner.CompareTag(GlobalInGameTag::Player);
    Model = std::make_shared<CharacterModel>(isPlayer, id, npcId, name);
    CharacterTransform* charaTransform = owner.AddComponent<CharacterTransform>();
    // Stored this early because CharacterSounds::Init looks it up to hear about invisibility; if
    // it were still empty, that sound would not be bound.
    Model->CharacterComponent.CharaTransform = charaTransform;
    charaTransform->Init(isPlayer);

    if (isPlayer) {
        if (InGameInstance::I) InGameInstance::I->SetPlayerPresenter(*this);
        PlayerInput* input = owner.AddComponent<PlayerInput>();
        // The joystick is handed over once, here. SetJoystick must therefore come before Init; a
        // later call changes only the presenter's own reference.
        input->SetJoystick(joystick_.Get());
        Model->Input = input;
        // The side must be settled before the view and the ray caster are initialised, since both
        // read CurrentMoveType in their Init.
        Model->SetMoveType(InGameUtility::GetDefaultPlayerMoveType());
        RoundWorld::Current().AddPlayerParts(*this);
        AddMagnetEffect();
    } else {
        Model->Input = owner.AddComponent<NpcInput>();
        // Any NPC without the NpcChase tag counts as an escaper.
        Model->SetMoveType(owner.CompareTag(GlobalInGameTag::NpcChase) ? CharacterMoveType::Chase : CharacterMoveType::Escape);
        // Until the records are loaded, CharacterMoveValues gives 0 for an NPC's running, turning
        // and climbing speeds, so this comes before the states are built.
        Model->LoadNpcRecords();
        RoundWorld::Current().AddNpcParts(*this);
        AddLocatorHud(Model->CurrentMoveType);
    }
    Model->Input->Init();

    CharacterView* view = owner.AddComponent<CharacterView>();
    view_ = view;
    view->Init(Model->CurrentMoveType, Model->IsPlayer, Model->CharacterName);

    AddTrigger();
    owner.AddComponent<CharacterSounds>()->Init(Model);
    RoundWorld::Current().AddCharacterParts(*this);
    // The last three steps depend on their order: Bind listens for state changes, AddState fills
    // the model's table, and only then does SetDefaultState make the first change, which starts
    // Ready.
    Bind();
    AddState();
    SetDefaultState();
}

CharacterView* CharacterPresenter::View() const { return view_.Get(); }

void CharacterPresenter::SetJoystick(Joystick* joystick) { joystick_ = joystick; }

void CharacterPresenter::RemapReferences(const RefMap& map) { map.Remap(joystick_); }

// ---- Auxiliary components -------------------------------------------------------------------

void CharacterPresenter::AddTrigger() {
    SceneObject* child = SceneObject::Create("Trigger", GetTransform());
    child->GetTransform()->SetLocalPosition(Vector3::Zero());
    child->GetTransform()->SetLocalRotation(Quaternion::Identity());
    CharacterTrigger* trigger = child->AddComponent<CharacterTrigger>();
    Model->CharacterComponent.Trigger = trigger;
    trigger->Init(Model.get());
}

void CharacterPresenter::AddMagnetEffect() {
    const SceneObject* original = InGameUtility::LoadTemplate("Prefabs/Effects/MagnetEffect");
    // Without the template the model's MagnetEffect stays empty, and the subscription in
    // PlayerBind then has nothing to switch.
    if (original == nullptr) return;
    SceneObject* copy = World::Current().Instantiate(*original, GetTransform());
    // Hidden by hand because PlayerBind skips the value IsMagnet holds at subscription; an active
    // copy would otherwise show until the first change.
    copy->SetActive(false);
    Model->CharacterComponent.MagnetEffect = copy;
}

void CharacterPresenter::AddLocatorHud(CharacterMoveType moveType) {
    // In creative mode LocatorHud stays empty, which is why NpcBind tests it before use.
    if (Service::Modes().IsCreativeMode) return;
    LocatorHUD* locator = nullptr;
    if (const SceneObject* original = InGameUtility::LoadTemplate("Prefabs/LocatorHUD/LocatorHUD"))
        locator = World::Current().Instantiate(*original, GetTransform())->GetComponent<LocatorHUD>();
    if (locator == nullptr)  // no marker template: a bare marker object
        locator = SceneObject::Create("LocatorHUD", GetTransform())->AddComponent<LocatorHUD>();
    locator->SetColorToAll(moveType == CharacterMoveType::Escape ? LocatorHUD::Blue : LocatorHUD::Red);
    locator->SetEnabled(false);
    Model->CharacterComponent.LocatorHud = locator;
}

// ---- States ---------------------------------------------------------------------------------

void CharacterPresenter::AddState() {
    SceneObject& owner = *Owner();
    CharacterAnimator* animator = owner.AddComponent<CharacterAnimator>();
    animator->Init();
    CharacterRayCaster* rayCaster = owner.AddComponent<CharacterRayCaster>();
    rayCaster->Init(Model.get());
    // The animator and ray caster have to exist by now, as every state receives these same
    // pointers.
    const StateArguments arg{Model.get(), owner.GetComponent<CharacterController>(), animator, rayCaster};
    CharacterModel& model = *Model;
    AddStateComponent<ReadyState>(owner, model, arg, CharacterStateType::Ready);
    AddStateComponent<NormalState>(owner, model, arg, CharacterStateType::Normal);
    AddStateComponent<VaultState>(owner, model, arg, CharacterStateType::Vault);
    AddStateComponent<ClimbState>(owner, model, arg, CharacterStateType::Climb);
    AddStateComponent<HigherNormalState>(owner, model, arg, CharacterStateType::HigherNormal);
    AddStateComponent<JumpState>(owner, model, arg, CharacterStateType::Jump);
    AddStateComponent<CatchState>(owner, model, arg, CharacterStateType::Catch);
    // Caught is added by hand because its Init takes the view as a third argument, which
    // AddStateComponent cannot pass. Init has set view_ by this point.
    CaughtState* caught = owner.AddComponent<CaughtState>();
    caught->Init(arg, CharacterStateType::Caught, view_.Get());
    model.AddState(CharacterStateType::Caught, caught);
    AddStateComponent<GimmickJumpState>(owner, model, arg, CharacterStateType::GimmickJump);
    AddStateComponent<FinishState>(owner, model, arg, CharacterStateType::Finish);
}

void CharacterPresenter::SetDefaultState() { Model->SetState(CharacterStateType::Ready); }

// ---- Subscriptions --------------------------------------------------------------------------

void CharacterPresenter::Bind() {
    // The value held at subscription is the model's initial Normal, for which no state has been
    // added yet, so it is skipped and only real changes reach OnStart.
    Model->CurrentStateType.SkipLatestValueOnSubscribe()
        .Subscribe([this](CharacterStateType) {
            if (Model->CurrentState != nullptr) Model->CurrentState->OnStart();
        })
        .AddTo(*this);
    EveryUpdate()
        .Where([](long long) { return RunningRound::IsPlaying(); })
        .Subscribe([this](long long) {
            // CurrentState is looked up anew each frame, so after a switch the next frame updates
            // the new state without subscribing again.
            if (Model->CurrentState != nullptr) Model->CurrentState->OnUpdate(Model->Input->GetInputDirection());
        })
        .AddTo(*this);
    RoundWorld::Current().BindCharacter(*this);
    if (Model->IsPlayer) PlayerBind();
    else NpcBind();
    // Everything below this return belongs to the chase circle alone; a subscription that all
    // characters need must go above it.
    if (!Service::ABTest().IsChaseCircleActive()) return;
    EveryUpdate()
        .Where([](long long) { return RunningRound::IsPlaying(); })
        .Subscribe([this](long long frame) {
            CharacterView* view = view_.Get();
            if (view == nullptr) return;
            view->UpdateChaseCirclePos();
            // The position follows every playing frame, the height only on frames divisible by
            // five, such as 10, 15 and 20.
            if (frame % 5 == 0) view->UpdateChaseCircleHeight();
        })
        .AddTo(*this);
}

void CharacterPresenter::OnTriggerEnter(Collider& other) {
    // A contact can arrive before Init has made the model, hence the null test.
    if (Model == nullptr || !RunningRound::IsPlaying()) return;
    RoundWorld::Current().OnItemTouched(*this, other);
}

void CharacterPresenter::PlayerBind() {
    RoundWorld::Current().BindPlayer(*this);
    Model->IsMagnet.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](bool on) {
            if (SceneObject* effect = Model->CharacterComponent.MagnetEffect.Get()) effect->SetActive(on);
        })
        .AddTo(*this);
    StageService& stage = Service::Stage();
    InGameModel* round = InGameInstance::Model();
    if (!stage.IsBoostStart || round == nullptr) return;
    // The current value is not skipped here, so a round already in Play gives the boost at once.
    // First ends the subscription after one match, so returning to Play does not repeat it.
    round->CurrentInGameState.First([](InGameStateType state) { return state == InGameStateType::Play; })
        .Subscribe([this](InGameStateType) {
            // The flag is used up when play begins, not when binding, so the boost is spent on one
            // start.
            Service::Stage().IsBoostStart = false;
            // A speed-up timer still running would switch the new boost off too early, so it is
            // dropped first.
            Model->SpeedUpStream.Dispose();
            Model->IsSpeedUp.SetValue(true);
            // With speed_up_time at 5 the boost lasts 8 seconds.
            const double seconds = Service::Param().GetParam("speed_up_time") + 3.0;
            // The timer holds the model weakly, so it neither prolongs the model's life nor
            // touches it once it is gone.
            std::weak_ptr<CharacterModel> weak = Model;
            Model->SpeedUpStream = Timer(seconds).Subscribe([weak](long long) {
                if (auto model = weak.lock()) model->IsSpeedUp.SetValue(false);
            });
            Model->SpeedUpStream.AddTo(*this);
        })
        .AddTo(*this);
}

void CharacterPresenter::NpcBind() {
    InGameModel* round = InGameInstance::Model();
    if (round == nullptr) return;
    // Only a change to Win or Lose counts; a result already standing when the NPC binds is
    // skipped.
    round->CurrentInGameState.SkipLatestValueOnSubscribe()
        .Where([](InGameStateType state) { return state == InGameStateType::Win || state == InGameStateType::Lose; })
        .Subscribe([this](InGameStateType) {
            if (LocatorHUD* locator = Model->CharacterComponent.LocatorHud.Get()) locator->SetEnabled(false);
            Model->SetState(CharacterStateType::Finish);
        })
        .AddTo(*this);
}

// Character templates carry the presenter; it has nothing to read (Init builds the rest).
QUILL_COMPONENT_READER(CharacterPresenter, [](CharacterPresenter&, const Fields&) {});

}  // namespace quill
