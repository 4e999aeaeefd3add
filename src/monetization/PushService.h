#pragma once
// Local reminders. This is the part the game manager calls when the app goes to the background
// and comes back. The reminder channel, the schedule built from the "push" table and the
// notification stand-in join this class with the push service itself; until then nothing is
// scheduled.

namespace quill {

class PushService {
public:
    virtual ~PushService() = default;

    // Cancels every scheduled and every shown reminder.
    virtual void DeleteLocalPush() {}
    // Schedules the reminders of the "push" table (when the player allows notifications).
    virtual void SetLocalPush() {}
};

}  // namespace quill
