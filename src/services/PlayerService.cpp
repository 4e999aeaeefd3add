/*
 * Gives typed access to the one player record: getters go through Read, while setters write
 * through Change and, apart from SetMasterEnv, save in the same call. Most save just the player
 * row; the tutorial flag, the name and the equipped skin and item use the full save. Growing
 * counters pass through SaturatingAdd. The volume setters also reach the audio manager, and the
 * enhancement levels also report to analytics.
 */
#include "services/PlayerService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/DebugLog.h"
#include "common/ProgramError.h"
#include "common/Service.h"
#include "common/VelAudioManager.h"
#include "master/ParameterService.h"
#include "monetization/AnalyticsService.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

// Shared by SetMasterEnv and RemoteMasterEnv, so both ask for the same key and fall back to the
// same default.
constexpr const char* kMasterEnvKey = "masterEnv";
constexpr const char* kDefaultMasterEnv = "prd";

// a + b held to the int32 range.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The sum is taken in 64 bits, where two int32 values cannot overflow, and only then clamped:
    // 2147483600 + 100 gives 2147483647. A negative b is held at the lower end in the same way.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace

PlayerService::PlayerService(PlayerDataStore& players) : players_(players) {}

const PlayerEntity& PlayerService::Read() const {
    if (!players_.PlayerEntity) StopOnMisuse("the player service was used before the player row was loaded");
    return players_.PlayerEntity->Peek();
}

// Hands out the live record rather than a copy, so a method can read back its own change, as
// AddCoin does for its return value. Writing through it saves nothing; the caller has to follow
// with SaveRecord or SaveAll.
PlayerEntity& PlayerService::Change() {
    if (!players_.PlayerEntity) StopOnMisuse("the player service was used before the player row was loaded");
    return players_.PlayerEntity->Value();
}

// Keep the result in a named variable: a discarded temporary ends with its statement, and the
// batch with it.
PlayerSaveBatch PlayerService::BatchSaves() { return PlayerSaveBatch(players_); }
void PlayerService::SaveRecord() { players_.SavePlayerEntity(); }
void PlayerService::SaveAll() { players_.SavePlayerData(); }

// ---- Reads ----------------------------------------------------------------------------------

int32_t PlayerService::Coin() const { return Read().Coin; }
int32_t PlayerService::Key() const { return Read().Key; }
float PlayerService::SeVolume() const { return Read().SeVolume; }
float PlayerService::BgmVolume() const { return Read().BgmVolume; }
bool PlayerService::Vibe() const { return Read().EnableVibe; }
bool PlayerService::Noti() const { return Read().EnableNoti; }
bool PlayerService::LightMode() const { return Read().EnableLightMode; }
bool PlayerService::BgMovie() const { return Read().EnableBgMovie; }
bool PlayerService::IsTutorial() const { return Read().IsTutorial; }
// A reference into the live record: after SetPlayerName it shows the new name, so copy it to keep
// the old one.
const std::string& PlayerService::PlayerName() const { return Read().PlayerName; }
bool PlayerService::IsAgreeServiceTerms() const { return Read().IsAgreeServiceTerms; }
int32_t PlayerService::GameVersion() const { return Read().GameVersion; }
const std::string& PlayerService::MasterEnv() const { return Read().MasterEnv; }
int32_t PlayerService::CurrentStageNum() const { return Read().CurrentStageNum; }
int32_t PlayerService::PlayerSkinId() const { return Read().PlayerSkinId; }
int32_t PlayerService::PlayerNormalSkinParamCount() const { return Read().PlayerNormalSkinParamCount; }
int32_t PlayerService::PlayerItemId() const { return Read().PlayerItemId; }
// Reads the field that AddToPlayerItemParamCount fills, despite the different name.
int32_t PlayerService::PlayerLaserParamCount() const { return Read().PlayerItemParamCount; }
bool PlayerService::IsShareMyData() const { return Read().IsShareMyData; }
int32_t PlayerService::LastSendStartOrderId() const { return Read().LastSendStartOrderId; }
int32_t PlayerService::PowerEnhanceLevel() const { return Read().PowerEnhanceLevel; }
int32_t PlayerService::IncomeEnhanceLevel() const { return Read().IncomeEnhanceLevel; }
int32_t PlayerService::SkillParamCount() const { return Read().PlayerSkillParamCount; }
int32_t PlayerService::LaseSendTenjinCLearOrderId() const { return Read().LaseSendTenjinClearOrderId; }

// ---- Coins and keys ---------------------------------------------------------------------------

int32_t PlayerService::AddCoin(int32_t num) {
    // The 0 returned here marks a refusal and is not the balance. A num of 0 passes, saves and
    // returns the balance unchanged.
    if (num < 0) return 0;
    PlayerEntity& player = Change();
    player.Coin = SaturatingAdd(player.Coin, num);
    SaveRecord();
    return player.Coin;
}

bool PlayerService::PayCoin(int32_t num) {
    if (num < 0) return false;
    PlayerEntity& player = Change();
    // Together with the check for a negative num, this keeps a payment from pushing the balance
    // below 0: with 10 coins, 10 is paid and leaves 0, while 11 is refused without a save.
    if (player.Coin < num) return false;
    player.Coin -= num;
    SaveRecord();
    return true;
}

void PlayerService::SetCoin(int32_t num) {
    Change().Coin = num;
    SaveRecord();
}

void PlayerService::SetCurrentStageNum(int32_t num) {
    Change().CurrentStageNum = num;
    SaveRecord();
}

void PlayerService::DecreaseCurrentStageNum() {
    PlayerEntity& player = Change();
    // Stage 1 stays at 1, and the record is saved even then.
    player.CurrentStageNum = std::max(1, player.CurrentStageNum - 1);
    SaveRecord();
}

int32_t PlayerService::NextGimmickId() const { return Read().NextGimmickId; }
int32_t PlayerService::NextGimmickSeasonId() const { return Read().NextGimmickSeasonId; }
bool PlayerService::HasInitGimmick() const { return Read().HasInitGimmick; }

void PlayerService::SetHasInitGimmick(bool done) {
    Change().HasInitGimmick = done;
    SaveRecord();
}

void PlayerService::SetKey(int32_t num) {
    Change().Key = num;
    SaveRecord();
}

// ---- Settings -----------------------------------------------------------------------------------

void PlayerService::SetSeVolume(float val) {
    // With no audio manager the volume is still stored in the record.
    if (VelAudioManager* audio = AudioManager::I()) audio->SetSEVolume(val);
    Change().SeVolume = val;
    SaveRecord();
}

void PlayerService::SetBgmVolume(float val) {
    if (VelAudioManager* audio = AudioManager::I()) audio->SetBgmVolume(val);
    Change().BgmVolume = val;
    SaveRecord();
}

void PlayerService::SetVibe(bool enable) {
    Change().EnableVibe = enable;
    SaveRecord();
}

void PlayerService::SetNoti(bool enable) {
    Change().EnableNoti = enable;
    SaveRecord();
}

void PlayerService::SetLightMode(bool enable) {
    Change().EnableLightMode = enable;
    SaveRecord();
}

void PlayerService::SetBgMovie(bool enable) {
    Change().EnableBgMovie = enable;
    SaveRecord();
}

void PlayerService::ClearTutorial() {
    Change().IsTutorial = false;
    SaveAll();
}

void PlayerService::SetPlayerName(const std::string& name) {
    Change().PlayerName = name;
    SaveAll();
}

void PlayerService::SetAgreeServiceTerms(bool agree) {
    Change().IsAgreeServiceTerms = agree;
    SaveRecord();
}

void PlayerService::SetShareMyData(bool share) {
    Change().IsShareMyData = share;
    SaveRecord();
}

void PlayerService::SetMasterEnv() {
    SetMasterEnv(Service::Analytics().GetRemoteConfigValue(kMasterEnvKey, kDefaultMasterEnv));
}

std::string PlayerService::RemoteMasterEnv() const {
    return Service::Analytics().GetRemoteConfigValue(kMasterEnvKey, kDefaultMasterEnv);
}

void PlayerService::SetMasterEnv(const std::string& env) {
    PlayerEntity& player = Change();
    // The comparison has to come before the assignment below, since it and the log line need the
    // old name. With "prd" stored, another "prd" keeps GameVersion and a different name sets it to
    // 0. Both fields sit in one record, so the next save writes them together.
    if (player.MasterEnv != env) {
        DebugLog::Write("マスター環境が" + player.MasterEnv + " => " + env + "変更されたのでGameVersionをリセットする");
        player.GameVersion = 0;
    }
    player.MasterEnv = env;
}

// ---- Progress -------------------------------------------------------------------------------------

void PlayerService::SetPlayerSkinId(int32_t skinId) {
    Change().PlayerSkinId = skinId;
    SaveAll();
}

void PlayerService::SetPlayerItemId(int32_t itemId) {
    Change().PlayerItemId = itemId;
    SaveAll();
}

void PlayerService::InCreaseCurrentStageNum() {
    PlayerEntity& player = Change();
    player.CurrentStageNum = SaturatingAdd(player.CurrentStageNum, 1);
    SaveRecord();
}

// Adds with no threshold or reset, unlike AddSkillParamCount; a negative count lowers the gauge.
void PlayerService::AddToPlayerNormalSkinParamCount(int32_t count) {
    PlayerEntity& player = Change();
    player.PlayerNormalSkinParamCount = SaturatingAdd(player.PlayerNormalSkinParamCount, count);
    SaveRecord();
}

void PlayerService::AddToPlayerItemParamCount(int32_t count) {
    PlayerEntity& player = Change();
    player.PlayerItemParamCount = SaturatingAdd(player.PlayerItemParamCount, count);
    // Saved like the other gauges: a gauge held only in memory is lost when the app is killed.
    SaveRecord();
}

void PlayerService::SetLastSendStartOrderId(int32_t id) {
    Change().LastSendStartOrderId = id;
    SaveRecord();
}

void PlayerService::IncreasePowerEnhanceLevel() {
    PlayerEntity& player = Change();
    player.PowerEnhanceLevel = SaturatingAdd(player.PowerEnhanceLevel, 1);
    SaveRecord();
    // Sent once the save call has returned; it carries the stage number, not the new level.
    Service::Analytics().SendPowerEnhanceEvent(player.CurrentStageNum);
}

void PlayerService::IncreaseIncomeEnhanceLevel() {
    PlayerEntity& player = Change();
    player.IncomeEnhanceLevel = SaturatingAdd(player.IncomeEnhanceLevel, 1);
    SaveRecord();
    Service::Analytics().SendIncomeEnhanceEvent(player.CurrentStageNum);
}

void PlayerService::AddSkillParamCount(int32_t count) {
    PlayerEntity& player = Change();
    // Clamping before the comparison keeps a huge sum at the top of the range, where it still
    // counts as full; a wrapped one would turn negative and miss the threshold.
    player.PlayerSkillParamCount = SaturatingAdd(player.PlayerSkillParamCount, count);
    const int32_t need = TruncateParam(Service::Param().GetParam("skill_need_param_count"));
    // With a need of 100, 95 plus 10 makes 105 and becomes 0, while 89 plus 10 stays at 99. The
    // save follows, so this call writes the gauge already reset.
    if (player.PlayerSkillParamCount >= need) player.PlayerSkillParamCount = 0;
    SaveRecord();
}

}  // namespace quill
