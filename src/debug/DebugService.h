#pragma once
// DebugService: the debug menu's settings, kept across starts. The manual clock lives in the
// loose-values save file ("isManualDateTime", "manualDiffTime"); the ad and master switches in
// the engine preferences ("IsDebugRemoveAdMode", "IsForceUpdateMaster", "MasterEnv").
//
//   clock    IsManualDateTime / SetManualDateTime / GetManualDiffTime / ApplyStoredClock
//   ads      IsDebugRemoveAdMode / SetDebugRemoveAdMode
//   master   IsForceUpdateMaster / SetForceUpdateMaster / MasterEnv / SetMasterEnv
//
// The clock honours manual mode: SetManualDateTime also hands the offset to the game's clock
// (VelTimeUtil::SetManualOffset), and ApplyStoredClock does so at start, so the time page
// changes what every time rule of the game sees (ad intervals, the boot time stamp).

#include <cstdint>
#include <string>

namespace quill {

class DebugService {
public:
    static bool IsManualDateTime();
    static void SetManualDateTime(bool isManual, int64_t manualDiffTIme);
    static int64_t GetManualDiffTime();          // the stored offset in seconds, 0 when absent
    static void ApplyStoredClock();              // the stored offset into the clock (manual mode only)

    static bool IsDebugRemoveAdMode();           // stored int 1 (the default)
    static void SetDebugRemoveAdMode(bool on);
    static bool IsForceUpdateMaster();           // stored int 1
    static void SetForceUpdateMaster(bool on);
    static std::string MasterEnv();              // "dev" when never set
    static void SetMasterEnv(const std::string& env);
};

}  // namespace quill
