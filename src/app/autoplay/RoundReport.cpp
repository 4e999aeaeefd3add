#include "app/autoplay/RoundReport.h"

#include <nlohmann/json.hpp>

#include "common/GlobalEventName.h"
#include "platform/core/Time.h"
#include "platform/reactive/MessageBroker.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "world/setup/RoundSetup.h"
#include "services/StageService.h"

namespace quill {

RoundReport::RoundReport(RoundSetup& scene, uint64_t seed) : scene_(scene), seed_(seed) {
    for (CharacterPresenter* character : scene.Characters()) {
        auto log = std::make_shared<CharacterLog>();
        CharacterModel& model = *character->Model;
        log->id = model.CharacterID;
        log->role = ToString(model.CurrentMoveType);
        log->states[ToString(model.CurrentStateType.Value())] = 1;
        streams_.push_back(model.CurrentStateType.SkipLatestValueOnSubscribe().Subscribe(
            [log](CharacterStateType type) { ++log->states[ToString(type)]; }));
        characters_.push_back(log);
    }
    streams_.push_back(scene.Model().CurrentInGameState.Subscribe([this](InGameStateType state) {
        if (state == InGameStateType::Play && countdownStart_ < 0) countdownStart_ = Time::Now();
    }));
    streams_.push_back(MessageBroker::Default().Receive().Subscribe([this](const std::string& message) {
        if (!result_.empty() || (message != GlobalEventName::Clear && message != GlobalEventName::GameOver)) return;
        result_ = message;
        resultTime_ = Time::Now();
        atResult_ = TakeAtResult();
    }));
}

RoundReport::AtResult RoundReport::TakeAtResult() const {
    const InGameModel& round = scene_.Model();
    AtResult at;
    at.finishType = round.IsCaughtPlayer ? "Caught" : ToString(round.FinishType());
    at.coins = round.CoinCount.Value();
    at.timeLeft = std::max(0.0f, round.GameTime.Value());
    at.catches = Catches();
    at.escapersLeft = round.CurrentEscaperCount.Value();
    return at;
}

RoundReport::~RoundReport() {
    for (const Subscription& stream : streams_) stream.Dispose();
}

int RoundReport::Catches() const {
    int catches = 0;
    for (const auto& log : characters_) {
        const auto caught = log->states.find(ToString(CharacterStateType::Caught));
        if (caught != log->states.end()) catches += caught->second;
    }
    return catches;
}

std::string RoundReport::ToJson() const {
    const InGameModel& round = scene_.Model();
    const CharacterPresenter* player = scene_.Player();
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
    return line.dump();
}

}  // namespace quill
