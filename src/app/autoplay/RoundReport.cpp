/*
 * Watches a running round through subscriptions and turns what it saw into one JSON line. The
 * constructor opens a log per character and listens for state changes, the start of play and the
 * result message. The first result message freezes the round's figures, and ToJson prints those,
 * or the current figures while there is no result. Flow data is added to the line once AddFlow has
 * been called. The subscriptions write into the report, so it drops them when it is destroyed.
 */
#include "app/autoplay/RoundReport.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/GlobalEventName.h"
#include "platform/core/Time.h"
#include "platform/reactive/MessageBroker.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "platform/core/World.h"
#include "round/InGameInstance.h"
#include "screens/flow/GlobalInGamePresenter.h"
#include "services/StageService.h"

namespace quill {

namespace {

// The running round's characters in id order.
std::vector<CharacterPresenter*> RoundCharacters() {
    // Characters without a model are left out because the sort and the constructor read through
    // Model unchecked.
    std::vector<CharacterPresenter*> out;
    for (CharacterPresenter* character : World::Current().FindObjectsOfType<CharacterPresenter>(true))
        if (character->Model) out.push_back(character);
    std::stable_sort(out.begin(), out.end(), [](const CharacterPresenter* a, const CharacterPresenter* b) {
        return a->Model->CharacterID < b->Model->CharacterID;
    });
    return out;
}

}  // namespace

RoundReport::RoundReport(uint64_t seed) : seed_(seed) {
    for (CharacterPresenter* character : RoundCharacters()) {
        auto log = std::make_shared<CharacterLog>();
        CharacterModel& model = *character->Model;
        log->id = model.CharacterID;
        log->role = ToString(model.CurrentMoveType);
        // The present state counts as one entry and the stream skips its current value, so it
        // isn't counted twice: Idle, Run, Idle gives Idle 2 and Run 1.
        log->states[ToString(model.CurrentStateType.Value())] = 1;
        streams_.push_back(model.CurrentStateType.SkipLatestValueOnSubscribe().Subscribe(
            [log](CharacterStateType type) { ++log->states[ToString(type)]; }));
        characters_.push_back(log);
    }
    InGameModel* round = InGameInstance::Model();
    if (round == nullptr) return;
    streams_.push_back(round->CurrentInGameState.Subscribe([this](InGameStateType state) {
        // The negative start value marks "not started", so a later return to Play keeps the first
        // time.
        if (state == InGameStateType::Play && countdownStart_ < 0) countdownStart_ = Time::Now();
    }));
    streams_.push_back(MessageBroker::Default().Receive().Subscribe([this](const std::string& message) {
        // The first result wins: once result_ is filled, later messages change neither the time
        // nor the frozen figures.
        if (!result_.empty() || (message != GlobalEventName::Clear && message != GlobalEventName::GameOver)) return;
        result_ = message;
        resultTime_ = Time::Now();
        atResult_ = TakeAtResult();
    }));
}

RoundReport::AtResult RoundReport::TakeAtResult() const {
    AtResult at;
    const InGameModel* model = InGameInstance::Model();
    if (model == nullptr) return at;
    const InGameModel& round = *model;
    at.finishType = round.IsCaughtPlayer ? "Caught" : ToString(round.FinishType());
    at.coins = round.CoinCount.Value();
    // The clock may overshoot zero in its last step; -0.02 is reported as 0.
    at.timeLeft = std::max(0.0f, round.GameTime.Value());
    at.catches = Catches();
    at.escapersLeft = round.CurrentEscaperCount.Value();
    return at;
}

RoundReport::~RoundReport() {
    // The round and message handlers hold `this`, and the message broker outlives the report, so
    // they must be cut off here.
    for (const Subscription& stream : streams_) stream.Dispose();
}

int RoundReport::Catches() const {
    // Sums entries into Caught, so one character caught twice counts as two. Using find keeps
    // states that were not entered out of the logs.
    int catches = 0;
    for (const auto& log : characters_) {
        const auto caught = log->states.find(ToString(CharacterStateType::Caught));
        if (caught != log->states.end()) catches += caught->second;
    }
    return catches;
}

std::string RoundReport::ToJson() const {
    // Stands in when no round is running, so the line still has its full set of round fields.
    static const InGameModel none{std::nullopt};
    const InGameModel& round = InGameInstance::Model() != nullptr ? *InGameInstance::Model() : none;
    const CharacterPresenter* player = InGameInstance::I ? InGameInstance::I->PlayerPresenter.Get() : nullptr;
    // Read now, whereas the roles in the character logs date from the constructor; without a
    // player the role falls back to "Chase".
    const bool escaping = player != nullptr && player->Model->CurrentMoveType == CharacterMoveType::Escape;
    const int orderId = round.StageOrderEntity ? round.StageOrderEntity->Id : 0;
    nlohmann::ordered_json line;
    line["stage"] = orderId;
    line["order_id"] = orderId;
    line["course"] = round.StageOrderEntity ? round.StageOrderEntity->StageId : 0;
    line["role"] = escaping ? "Escape" : "Chase";
    line["result"] = result_ == "Clear" ? "Clear" : (result_.empty() ? "None" : "GameOver");
    const AtResult at = HasResult() ? atResult_ : TakeAtResult();
    line["finish_type"] = at.finishType;
    line["coins"] = at.coins;
    line["time_left"] = at.timeLeft;
    // Play at 2.0 and a result at 30.5 give 28.5; if either time is missing the value is 0.
    line["played_seconds"] = countdownStart_ >= 0 && resultTime_ >= 0 ? resultTime_ - countdownStart_ : 0.0;
    line["catches"] = at.catches;
    line["escapers_left"] = at.escapersLeft;
    line["seed"] = seed_;
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    for (const auto& log : characters_) {
        nlohmann::ordered_json entry;
        entry["id"] = log->id;
        entry["role"] = log->role;
        entry["states"] = log->states;
        characters.push_back(entry);
    }
    line["characters"] = characters;
    if (flow_) {
        const FlowPass& pass = *flow_;
        line["stage_before"] = pass.stageBefore;
        line["stage_after"] = pass.stageAfter;
        // Both differences are taken from the coins at the round's start: 100 before, 70 at the
        // start and 95 after give 30 spent and 25 banked.
        line["coins_spent"] = pass.coinsBefore - pass.coinsAtStart;
        line["coins_banked"] = pass.coinsAfter - pass.coinsAtStart;
        line["coin_total"] = pass.coinsAfter;
        line["keys_before"] = pass.keysBefore;
        line["keys_after"] = pass.keysAfter;
        line["gauges"] = {{"normal_skin", pass.normalSkinGauge}, {"item", pass.itemGauge}, {"skill", pass.skillGauge}};
        line["popups"] = pass.popups;
        line["ads"] = ads_;
    }
    return line.dump();
}

void RoundReport::AddFlow(const FlowPass& pass, std::vector<std::string> ads) {
    flow_ = std::make_shared<const FlowPass>(pass);
    ads_ = std::move(ads);
}

}  // namespace quill
