#pragma once
// AttManager: the tracking-consent step of the boot. The phone's tracking prompt exists only on
// iOS; this build behaves as the Android one: ShowAttPopup waits one frame and asks nothing.
// The manager is made from the resource "Prefabs/AttManager" the first time it is reached.

#include "common/SceneSingleton.h"
#include "platform/routine/Routine.h"

namespace quill {

enum class AttStatus { AUTHORIZED = 0, DENIED = 1, OTHER = 2 };

struct AttStatusDto {
    AttStatus attStatus = AttStatus::OTHER;
    bool isAuthorizationTriggered = false;
};

class AttManager : public AttSceneSingleton<AttManager> {
    QUILL_COMPONENT(AttManager)
public:
    static constexpr const char* kResource = "Prefabs/AttManager";

    // Made from the resource by AttSceneSingleton when none exists (nullptr without it).
    static AttManager* CreateInstance();

    Routine ShowAttPopup();
    const AttStatusDto& Status() const { return status_; }

private:
    AttStatusDto status_;
};

}  // namespace quill
