#pragma once
// VersionService: update decisions from the version row and the player record. This is the part
// the game manager calls when it caches the master data. The update and forced-update decisions
// join this class with the version service of the master-data delivery.

namespace quill {

class VersionService {
public:
    virtual ~VersionService() = default;

    // After an app update: store the new version, allow the review prompt again with its clear
    // count at 0, and write the player row.
    virtual void RefreshAppVersion() {}
};

}  // namespace quill
