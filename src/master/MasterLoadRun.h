#pragma once
// A master data load run on its own world, frame by frame at a fixed frame time, as the boot
// runs it: used by the program before the boot sequence takes over, and by tools.

#include <cstdint>
#include <string>

#include "master/DeliverySettings.h"
#include "master/MasterPlayerRecord.h"
#include "master/MasterTableStore.h"

namespace quill {

struct MasterLoadRun {
    bool ok = false;
    std::string error;           // why the load failed
    int32_t gameVersion = 0;     // the server's game master version
    size_t archives = 0;         // archives fetched
    size_t cachedRows = 0;       // records in every master list together
};

// Loads from `baseUrl` into the store, then keeps this start's app version in the player record
// and saves it; gives up after `maxSeconds` of wall time (a download has its own time-out, so
// this only bounds a stuck run).
MasterLoadRun RunMasterLoad(const DeliverySettings& settings, const std::string& baseUrl, MasterTableStore& store,
                            MasterPlayerRecord& player, double maxSeconds = 120);

}  // namespace quill
