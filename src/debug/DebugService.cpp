/*
 * Reads and writes the debug settings under fixed string keys, each with a fallback for a value
 * never stored. The clock settings also act on VelTimeUtil: SetManualDateTime applies the offset
 * as it saves it, and ApplyStoredClock does the same from the saved values. The other settings are
 * only stored here.
 */
#include "debug/DebugService.h"

#include "common/VelTimeUtil.h"
#include "master/VelDataManagerModel.h"
#include "platform/os/Prefs.h"
#include "storage/SaveFileUtility.h"

namespace quill {
namespace {

constexpr const char* kIsManualDateTime = "isManualDateTime";
constexpr const char* kManualDiffTime = "manualDiffTime";
constexpr const char* kIsDebugRemoveAdMode = "IsDebugRemoveAdMode";
constexpr const char* kIsForceUpdateMaster = "IsForceUpdateMaster";
constexpr const char* kMasterEnv = "MasterEnv";

}  // namespace

bool DebugService::IsManualDateTime() { return SaveFileUtility::Get(kIsManualDateTime, false); }

void DebugService::SetManualDateTime(bool isManual, int64_t manualDiffTIme) {
    SaveFileUtility::Set(kIsManualDateTime, isManual);
    // The offset is saved even when manual mode is off: SetManualDateTime(false, 3600) stores 3600
    // but gives the clock an offset of 0.
    SaveFileUtility::SetInt(kManualDiffTime, manualDiffTIme);
    VelTimeUtil::SetManualOffset(isManual ? manualDiffTIme : 0);
}

int64_t DebugService::GetManualDiffTime() { return SaveFileUtility::GetInt(kManualDiffTime, 0); }

void DebugService::ApplyStoredClock() { VelTimeUtil::SetManualOffset(IsManualDateTime() ? GetManualDiffTime() : 0); }

// Only a stored 1 counts as on, and the fallback is 1 too, so the mode is on until it is switched
// off.
bool DebugService::IsDebugRemoveAdMode() { return SharedPrefs().GetInt(kIsDebugRemoveAdMode, 1) == 1; }
void DebugService::SetDebugRemoveAdMode(bool on) { SharedPrefs().SetInt(kIsDebugRemoveAdMode, on ? 1 : 0); }
bool DebugService::IsForceUpdateMaster() { return SharedPrefs().GetInt(kIsForceUpdateMaster, 0) == 1; }
void DebugService::SetForceUpdateMaster(bool on) { SharedPrefs().SetInt(kIsForceUpdateMaster, on ? 1 : 0); }
std::string DebugService::MasterEnv() { return SharedPrefs().GetString(kMasterEnv, GlobalMasterEnv::Dev); }
void DebugService::SetMasterEnv(const std::string& env) { SharedPrefs().SetString(kMasterEnv, env); }

}  // namespace quill
