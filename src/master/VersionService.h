#pragma once
// VersionService: decides from the version row and the player record whether the game
// archive must be fetched, and whether the app is too old to run.

#include "master/VelDataManagerModel.h"

namespace quill {

class VersionService {
public:
    explicit VersionService(VelDataManagerModel& model) : model_(model) {}

    // The app version differs (as text) from the one stored at the last start.
    bool IsAppVersionUp() const;
    // After an app update: store the new version, allow the review prompt again with its clear
    // count at 0, and write the player row.
    void RefreshAppVersion();
    // The locally stored game master is older than the server's.
    bool IsLocalGameMasterVersionOld() const;
    // False once the game archive is parsed in this load; else true after an app update, when
    // the server asks for it at every start, or when the local game master is older.
    bool ShouldUpdateGameMaster() const;
    // The app is below the lowest allowed version (an empty, "null" or non-version minimum
    // never forces an update).
    bool IsForceUpdateAppVersion() const;

private:
    VelDataManagerModel& model_;
};

}  // namespace quill
