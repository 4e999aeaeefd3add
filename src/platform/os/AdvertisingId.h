#pragma once
// The advertising identifier of this install: a random id (UUID version 4 text) made on first
// use and kept in the prefs, so it stays the same until the prefs are cleared. It is drawn from
// the system's secure random source, never from the seedable engine generator.
//
//   AdvertisingId   the id kept in the prefs, made and stored when there is none
//   IsUuidText      whether a text has the lower-case UUID form

#include <string>
#include <string_view>

namespace quill {

class Prefs;

// The id stored under "advertising_id", made and stored when missing or malformed.
std::string AdvertisingId(Prefs& prefs);
// Whether the text is a UUID as 36 lower-case hex digits and hyphens (8-4-4-4-12).
bool IsUuidText(std::string_view text);

}  // namespace quill
