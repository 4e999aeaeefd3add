#pragma once
// The system calls the consent screens and the support mails need: the time-zone identifier
// and the advertising identifier.

#include <string>

namespace quill::CommonNativePlugin {

// The identifier of the system's time zone ("Europe/Berlin"); throws std::runtime_error when
// the system names none.
std::string GetTimeZoneNeme();
// The advertising identifier of this install, kept in the app's prefs.
std::string GetAndroidADID();

}  // namespace quill::CommonNativePlugin
